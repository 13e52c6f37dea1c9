#include "TextRaster.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "FreetypeLibrary.h"
#include "GlyphAdvance.h"
#include "Utf8Sequence.h"

namespace {

// FreeType, once the constructor found it: every other use follows an open face.
const fonts::FreetypeLibrary& Loaded()
{
    return *fonts::Freetype();
}

// Hinting vertically only, the window starts a glyph at one of four places across a pixel.
constexpr std::int64_t kSubPixelStep = 64 / 4;
// No glyph of an em size drawn here comes near this many pixels.
constexpr std::int64_t kLargestGlyphArea = std::int64_t{1} << 20;

// The characters of text, or nothing if it holds bytes that are not UTF-8.
std::optional<std::u32string> Characters(std::string_view utf8)
{
    std::u32string characters;
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Sequence sequence = AfxUtf8At(utf8, i);
        if (sequence.length == 0)
            return std::nullopt;
        characters.push_back(sequence.code);
        i += sequence.length;
    }
    return characters;
}

bool IsDrawnCharacter(char32_t c)
{
    return (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0x17F && c != 0xAD);
}

// The window shapes these pairs into ligatures even with kerning off.
bool StartsLigature(char32_t c, char32_t next)
{
    return c == U'f' && (next == U'f' || next == U'i' || next == U'l');
}

// One glyph per character, or nothing if the window would draw the text otherwise.
std::optional<std::vector<FT_UInt>> Glyphs(FT_Face face, std::string_view utf8)
{
    const std::optional<std::u32string> characters = Characters(utf8);
    if (!characters)
        return std::nullopt;
    std::vector<FT_UInt> glyphs;
    glyphs.reserve(characters->size());
    for (std::size_t i = 0; i < characters->size(); ++i) {
        const char32_t c = (*characters)[i];
        if (!IsDrawnCharacter(c) || (i + 1 < characters->size() && StartsLigature(c, (*characters)[i + 1])))
            return std::nullopt;
        const FT_UInt glyph = Loaded().FT_Get_Char_Index(face, c);
        // The window would look for the character in another face.
        if (glyph == 0)
            return std::nullopt;
        glyphs.push_back(glyph);
    }
    return glyphs;
}

std::int64_t FloorPixel(FT_Pos v)
{
    return v >= 0 ? v / 64 : -((-static_cast<std::int64_t>(v) + 63) / 64);
}

std::int64_t CeilPixel(FT_Pos v)
{
    return -FloorPixel(-v);
}

// One 8-bit channel times an 8-bit alpha, rounded as the raster engine rounds its products.
std::uint32_t Scale(std::uint32_t value, std::uint32_t alpha)
{
    const std::uint32_t t = value * alpha;
    return (t + (t >> 8) + 0x80) >> 8;
}

// A glyph's coverage laid on a pixel as the raster engine lays it: the colour times the coverage
// plus the pixel times what is left, each product rounded on its own, with no gamma.
std::uint32_t Cover(std::uint32_t pixel, std::uint32_t colour, std::uint32_t coverage)
{
    std::uint32_t covered = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t channel =
            Scale((colour >> shift) & 0xFFu, coverage) + Scale((pixel >> shift) & 0xFFu, 255 - coverage);
        covered |= channel << shift;
    }
    return covered;
}

// The pixels a glyph may touch: the clip inside the rows.
struct Bounds {
    std::int64_t left;
    std::int64_t top;
    std::int64_t right;
    std::int64_t bottom;
};

// Draws one loaded glyph with its origin subPixel/64 right of column x, on the baseline.
void DrawGlyph(FT_Library library, FT_GlyphSlot slot, std::int64_t x, FT_Pos subPixel, std::int64_t baseline,
               const PixelRows& rows, const Bounds& bounds, std::uint32_t colour, std::vector<unsigned char>& rCoverage)
{
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE)
        return;
    FT_Outline* outline = &slot->outline;
    Loaded().FT_Outline_Translate(outline, subPixel, 0);
    FT_BBox box{};
    Loaded().FT_Outline_Get_CBox(outline, &box);
    // The glyph's image covers every pixel its control points reach into.
    const std::int64_t left = FloorPixel(box.xMin);
    const std::int64_t bottom = FloorPixel(box.yMin);
    const std::int64_t width = CeilPixel(box.xMax) - left;
    const std::int64_t height = CeilPixel(box.yMax) - bottom;
    if (width <= 0 || height <= 0 || width * height > kLargestGlyphArea)
        return;
    const std::int64_t imageLeft = x + left;
    const std::int64_t imageTop = baseline - (bottom + height);
    const std::int64_t fromX = std::max(imageLeft, bounds.left);
    const std::int64_t toX = std::min(imageLeft + width, bounds.right);
    const std::int64_t fromY = std::max(imageTop, bounds.top);
    const std::int64_t toY = std::min(imageTop + height, bounds.bottom);
    if (fromX >= toX || fromY >= toY)
        return;

    rCoverage.assign(static_cast<std::size_t>(width * height), 0);
    Loaded().FT_Outline_Translate(outline, -left * 64, -bottom * 64);
    FT_Bitmap image{};
    image.rows = static_cast<unsigned int>(height);
    image.width = static_cast<unsigned int>(width);
    image.pitch = static_cast<int>(width);
    image.buffer = rCoverage.data();
    image.pixel_mode = FT_PIXEL_MODE_GRAY;
    image.num_grays = 256;
    if (Loaded().FT_Outline_Get_Bitmap(library, outline, &image) != 0)
        return;
    for (std::int64_t y = fromY; y < toY; ++y) {
        const unsigned char* coverage = rCoverage.data() + (y - imageTop) * width;
        std::uint32_t* row = rows.pixels + y * rows.stride;
        for (std::int64_t column = fromX; column < toX; ++column) {
            const std::uint32_t alpha = coverage[column - imageLeft];
            if (alpha != 0)
                row[column] = Cover(row[column], colour, alpha);
        }
    }
}

}  // namespace

TextRaster::TextRaster(const std::string& faceFile, int pixelSize)
{
    if (pixelSize < 1 || pixelSize > kLargestPixelSize || !fonts::Freetype() ||
        Loaded().FT_Init_FreeType(&m_library) != 0) {
        m_library = nullptr;
        return;
    }
    FT_Face face = nullptr;
    if (Loaded().FT_New_Face(m_library, faceFile.c_str(), 0, &face) != 0)
        return;
    // A face's own bitmaps are left to the window's engine, which may choose them otherwise.
    if (!FT_IS_SCALABLE(face) || FT_HAS_FIXED_SIZES(face) ||
        Loaded().FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        Loaded().FT_Done_Face(face);
        return;
    }
    m_face = face;
}

TextRaster::~TextRaster()
{
    if (m_face)
        Loaded().FT_Done_Face(m_face);
    if (m_library)
        Loaded().FT_Done_FreeType(m_library);
}

bool TextRaster::DrawsLikeWindow(std::string_view utf8) const
{
    return m_face && Glyphs(m_face, utf8).has_value();
}

std::int64_t TextRaster::Advance(std::string_view utf8)
{
    const auto glyphs = m_face ? Glyphs(m_face, utf8) : std::nullopt;
    std::int64_t advance = 0;
    if (glyphs) {
        for (const FT_UInt glyph : *glyphs)
            advance += GlyphAdvance(m_face, glyph);
    }
    return advance;
}

bool TextRaster::Draw(const PixelRows& rows, const RECT& clip, int x, int baseline, std::string_view utf8,
                      COLORREF crText)
{
    const auto glyphs = m_face ? Glyphs(m_face, utf8) : std::nullopt;
    if (!glyphs)
        return false;
    if (!rows.pixels || rows.width <= 0 || rows.height <= 0 || rows.stride < rows.width)
        return true;
    const Bounds bounds{std::max<std::int64_t>(clip.left, 0), std::max<std::int64_t>(clip.top, 0),
                        std::min<std::int64_t>(clip.right, rows.width),
                        std::min<std::int64_t>(clip.bottom, rows.height)};
    if (bounds.left >= bounds.right || bounds.top >= bounds.bottom)
        return true;
    const std::uint32_t colour = 0xFF000000u | (std::uint32_t{GetRValue(crText)} << 16) |
                                 (std::uint32_t{GetGValue(crText)} << 8) | std::uint32_t{GetBValue(crText)};
    std::vector<unsigned char> coverage;
    std::int64_t pen = 0;
    for (const FT_UInt glyph : *glyphs) {
        // A pen that falls 1/64 pixel short of a step is moved up to it.
        const std::int64_t placed = (pen + 1) / kSubPixelStep * kSubPixelStep;
        // Light hinting moves outlines only up and down, so glyphs stay where the advances put them.
        if (Loaded().FT_Load_Glyph(m_face, glyph, FT_LOAD_TARGET_LIGHT) == 0) {
            DrawGlyph(m_library, m_face->glyph, std::int64_t{x} + placed / 64, static_cast<FT_Pos>(placed % 64),
                      baseline, rows, bounds, colour, coverage);
        }
        pen += GlyphAdvance(m_face, glyph);
    }
    return true;
}
