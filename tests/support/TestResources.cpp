// The resource module the framework tests run against, in place of the program's: the pictures
// here, the other tables in TestFrameTables.cpp and TestDialogTables.cpp.
#include "TestResources.h"

#include <array>
#include <vector>

#include "ResourceModule.h"
#include "TestBmp.h"
#include "TestTables.h"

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

// Seven 16 x 15 button images on the grey face, each with a dot of its own colour at its centre,
// the Go button's with a black square instead.
const std::vector<std::uint8_t>& ToolbarStrip()
{
    static const auto bytes = [] {
        constexpr int kButtons = 7;
        constexpr int kWidth = 16 * kButtons;
        std::vector<COLORREF> pixels(static_cast<std::size_t>(kWidth * 15), RGB(192, 192, 192));
        for (int button = 0; button < kButtons; ++button) {
            const bool go = button == testres::kGoButtonImage;
            const int side = go ? testres::kGoSquareSide : 2;
            const int left = 16 * button + (16 - side) / 2;
            const int top = (15 - side) / 2;
            for (int y = top; y < top + side; ++y)
                for (int x = left; x < left + side; ++x)
                    pixels[static_cast<std::size_t>(y * kWidth + x)] =
                        go ? RGB(0, 0, 0) : RGB(255, static_cast<BYTE>(30 * button), 0);
        }
        return testbmp::Make24(kWidth, pixels);
    }();
    return bytes;
}

const std::vector<std::uint8_t>& FieldsPicture()
{
    static const auto bytes = testbmp::Make24(40, std::vector<COLORREF>(40 * 12, RGB(0, 0, 128)));
    return bytes;
}

const std::vector<std::uint8_t>& FrameIcon()
{
    static const auto bytes = testbmp::MakeIco({16, 32}, RGB(0, 128, 0));
    return bytes;
}

}  // namespace

const ResourceModule& AfxGetResourceModule()
{
    static const std::array<BinaryResource, 6> bitmaps{{
        {testres::IDB_QUAD, LANG_ENGLISH_US, Quad()},
        {testres::IDB_PALETTE, LANG_ENGLISH_US, Palette()},
        {testres::IDB_TRUNCATED, LANG_ENGLISH_US, Truncated()},
        {testres::IDB_GARBAGE, LANG_ENGLISH_US, Garbage()},
        {testres::IDR_TESTFRAME, LANG_ENGLISH_US, ToolbarStrip()},
        {testres::IDB_FIELDS_PICTURE, LANG_ENGLISH_US, FieldsPicture()},
    }};
    static const std::array<BinaryResource, 1> icons{{
        {testres::IDR_TESTFRAME, LANG_ENGLISH_US, FrameIcon()},
    }};
    // Built on first use, so a lookup from a static initialiser sees complete tables.
    static const ResourceModule module{TestMenus(),
                                       TestAccelerators(),
                                       {LANG_ENGLISH_US, TestStrings()},
                                       TestDialogs(),
                                       TestToolbars(),
                                       bitmaps,
                                       icons,
                                       nullptr};
    return module;
}
