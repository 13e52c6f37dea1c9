// The font-file cache's text on any bytes: it never faults, every ratio it gives is 0 or one a
// real face can have, every path is absolute, and what it reads is written and read again to
// the same contents.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "FontCacheText.h"

namespace {

bool Same(const font_cache::Contents& a, const font_cache::Contents& b)
{
    if (a.libraries != b.libraries)
        return false;
    for (int index = 0; index < font_cache::kStyles; ++index) {
        const font_cache::Face& x = a.faces[index];
        const font_cache::Face& y = b.faces[index];
        if (x.identity != y.identity || x.cellRatio != y.cellRatio || x.path != y.path)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr std::string_view kHeader = "font files 2 DejaVu Sans";
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<font_cache::Contents> contents = font_cache::Parse(text, kHeader);
    if (!contents)
        return 0;
    for (const font_cache::Face& face : contents->faces) {
        if (face.cellRatio != 0 && !font_cache::IsCellRatio(face.cellRatio))
            std::abort();
        if (face.path.empty() || face.path.front() != '/')
            std::abort();
    }
    const std::string written = font_cache::Format(kHeader, *contents);
    if (written.empty())
        return 0;
    const std::optional<font_cache::Contents> again = font_cache::Parse(written, kHeader);
    if (!again || !Same(*again, *contents))
        std::abort();
    return 0;
}
