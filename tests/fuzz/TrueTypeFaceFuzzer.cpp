// A font file read for embedding, on any bytes: it never faults, and a face it reads gives a
// subset that is a face again, with the glyph numbers, outlines and advances of the glyphs kept.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>

#include "TrueTypeFace.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<truetype::Face> face =
        truetype::Face::Parse(std::string(reinterpret_cast<const char*>(data), size));
    if (!face)
        return 0;
    if (face->GlyphCount() < 1 || face->Metrics().unitsPerEm <= 0)
        std::abort();
    // The glyphs of a few characters of both planes and of the input's own first bytes.
    std::set<std::uint16_t> glyphs;
    for (const char32_t c : {U'0', U'x', U' ', U'\u00C5', U'\u0142', U'\U0001F600'})
        glyphs.insert(face->GlyphOf(c));
    for (std::size_t i = 0; i + 1 < size && i < 16; i += 2)
        glyphs.insert(static_cast<std::uint16_t>((data[i] << 8) | data[i + 1]));
    for (const std::uint16_t glyph : glyphs) {
        if (glyph < face->GlyphCount() && face->AdvanceOf(glyph) < 0)
            std::abort();
    }
    const std::optional<truetype::Face> subset = truetype::Face::Parse(face->Subset(glyphs));
    if (!subset)
        std::abort();
    for (const std::uint16_t glyph : glyphs) {
        if (glyph >= face->GlyphCount())
            continue;
        if (glyph >= subset->GlyphCount() || subset->OutlineOf(glyph) != face->OutlineOf(glyph) ||
            subset->AdvanceOf(glyph) != face->AdvanceOf(glyph))
            std::abort();
    }
    return 0;
}
