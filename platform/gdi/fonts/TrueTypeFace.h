// A TrueType font file read for embedding in a document: the glyph of a character, a glyph's
// advance, the numbers a font descriptor names, and a subset of the file holding only some glyphs.
// The file is untrusted input: any bytes give either a face whose every answer stays inside
// them, or none.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace truetype {

// What a document says about the face beside its subset, in font units.
struct FaceMetrics {
    int unitsPerEm = 1000;
    int ascent = 0;   // above the baseline, from hhea
    int descent = 0;  // below it, negative, from hhea
    int capHeight = 0;
    int xMin = 0;
    int yMin = 0;
    int xMax = 0;
    int yMax = 0;
    double italicAngle = 0;  // degrees, counter-clockwise
    bool fixedPitch = false;
};

class Face {
public:
    // The face in the file's bytes; nothing unless they hold the tables a subset needs (head,
    // hhea, maxp, hmtx, loca, glyf) consistently. A collection or an outline font other
    // than TrueType is not read.
    static std::optional<Face> Parse(std::string bytes);

    const FaceMetrics& Metrics() const { return m_metrics; }
    // The PostScript name, reduced to the characters a PDF name may hold without escapes;
    // "Font" when the file names none.
    const std::string& PostScriptName() const { return m_postScriptName; }
    int GlyphCount() const { return m_glyphCount; }
    // The glyph of a Unicode character, 0 (the missing glyph) when the face has none or the file
    // has no Unicode character map.
    std::uint16_t GlyphOf(char32_t character) const;
    // The glyph's advance width in font units.
    int AdvanceOf(std::uint16_t glyph) const;
    // The bytes of the glyph's outline in the glyf table, empty for a glyph without one.
    std::string_view OutlineOf(std::uint16_t glyph) const;
    // A font file that keeps the glyphs' numbers and outlines for the given glyphs, the missing
    // glyph and every glyph their composites are made of, and no others; the hinting programs
    // come along as they are. Glyph numbers outside the face are left out.
    std::string Subset(const std::set<std::uint16_t>& glyphs) const;

private:
    struct Table {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
        bool present = false;
    };

    Face() = default;
    std::string_view TableBytes(const Table& table) const;
    void ReadCmap();

    std::string m_bytes;
    Table m_head, m_hhea, m_maxp, m_hmtx, m_loca, m_glyf, m_cmap, m_cvt, m_fpgm, m_prep;
    FaceMetrics m_metrics;
    std::string m_postScriptName = "Font";
    int m_glyphCount = 0;
    int m_longMetrics = 0;
    bool m_longLoca = false;
    // The cmap subtable chosen, by its offset in the table and format (4 or 12; 0 for none).
    std::uint32_t m_cmapAt = 0;
    int m_cmapFormat = 0;
};

}  // namespace truetype
