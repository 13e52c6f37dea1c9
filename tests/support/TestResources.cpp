// The resource module the device-context tests run against, in place of the program's.
#include "TestResources.h"

#include <array>
#include <vector>

#include "TestBmp.h"
#include "ResourceModule.h"

namespace {

const std::vector<std::uint8_t>& Quad()
{
    static const auto bytes = testbmp::Make24(2, {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 255)});
    return bytes;
}

const std::vector<std::uint8_t>& Palette()
{
    static const auto bytes = testbmp::Make4(
        3, {0, 1, 2, 3, 4, 1}, {RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 255)});
    return bytes;
}

const std::vector<std::uint8_t>& Truncated()
{
    static const auto bytes = [] {
        auto full = testbmp::Make24(4, std::vector<COLORREF>(16, RGB(1, 2, 3)));
        full.resize(full.size() - 5);
        return full;
    }();
    return bytes;
}

const std::vector<std::uint8_t>& Garbage()
{
    static const std::vector<std::uint8_t> bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0};
    return bytes;
}

}  // namespace

const ResourceModule& AfxGetResourceModule()
{
    static const std::array<BinaryResource, 4> bitmaps{{
        {testres::IDB_QUAD, LANG_ENGLISH_US, Quad()},
        {testres::IDB_PALETTE, LANG_ENGLISH_US, Palette()},
        {testres::IDB_TRUNCATED, LANG_ENGLISH_US, Truncated()},
        {testres::IDB_GARBAGE, LANG_ENGLISH_US, Garbage()},
    }};
    static const ResourceModule module{{}, {}, {}, {}, {}, bitmaps, {}, nullptr};
    return module;
}
