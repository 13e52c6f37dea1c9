/*
 * Parses an installed TrueType font with truetype::Face and checks its character map, advances and
 * subsets against the file's own bytes, decoded here by small big-endian readers that do not use
 * that class. The fixture reads the font anew for each test. The damage cases change a copy of it
 * and take the result through parsing, glyph lookup and subsetting, where a refusal to parse
 * passes as well as a face whose subset parses again.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TrueTypeFace.h"

namespace {

// The faces every build machine has (fonts-dejavu-core is a build dependency).
const char* const kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A path that cannot be opened gives an empty string, not an error, so SetUp checks that the file
// exists first.
std::string ReadAll(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The bytes go through unsigned char because plain char may be signed, and a byte such as 0xFF
// would then widen to a negative value. Reading past the end throws from at() instead of returning
// rubbish.
std::uint32_t Be16(const std::string& bytes, std::size_t at)
{
    return (std::uint32_t{static_cast<unsigned char>(bytes.at(at))} << 8) |
           static_cast<unsigned char>(bytes.at(at + 1));
}

std::uint32_t Be32(const std::string& bytes, std::size_t at)
{
    return (Be16(bytes, at) << 16) | Be16(bytes, at + 2);
}

// The glyphs a composite outline is made of, read independently of the face's own reader.
std::vector<std::uint16_t> ComponentsOf(std::string_view outline)
{
    std::vector<std::uint16_t> components;
    const std::string bytes(outline);
    // A glyph header is ten bytes, starting with a signed contour count; a negative count, seen
    // here as the top bit, marks a composite. Blank glyphs have no bytes at all and so no
    // components.
    if (bytes.size() < 10 || (Be16(bytes, 0) & 0x8000u) == 0) {
        return components;
    }
    std::size_t at = 10;
    for (;;) {
        const std::uint32_t flags = Be16(bytes, at);
        components.push_back(static_cast<std::uint16_t>(Be16(bytes, at + 2)));
        // Steps over one component record: flags and glyph index, two arguments as words or bytes,
        // then an optional transform of 8, 4 or 2 bytes. Flags 0x0021 give 4 + 4 + 0 = 8 bytes,
        // and bit 0x20 says another record follows.
        at += 4 + ((flags & 1u) ? 4 : 2) + ((flags & 0x80u) ? 8 : (flags & 0x40u) ? 4 : (flags & 0x8u) ? 2 : 0);
        if ((flags & 0x20u) == 0) {
            return components;
        }
    }
}

// The offset of a table in a font file, or 0.
std::size_t TableAt(const std::string& font, const char* tag)
{
    // The directory follows a 12-byte header as 16-byte records of tag, checksum, offset and
    // length. The third table's offset is thus read at 12 + 2 * 16 + 8 = 52.
    for (std::uint32_t i = 0; i < Be16(font, 4); ++i) {
        if (font.compare(12 + i * 16, 4, tag) == 0) {
            return Be32(font, 12 + i * 16 + 8);
        }
    }
    return 0;
}

class TrueTypeFace : public ::testing::Test {
protected:
    // A skip or a failed assertion here keeps the test body from running, which is why the tests
    // use m_face without checking it.
    void SetUp() override
    {
        if (!std::filesystem::exists(kRegular)) {
            GTEST_SKIP() << kRegular << " is not installed";
        }
        m_bytes = ReadAll(kRegular);
        m_face = truetype::Face::Parse(m_bytes);
        ASSERT_TRUE(m_face);
    }

    std::string m_bytes;
    std::optional<truetype::Face> m_face;
};

}  // namespace

TEST_F(TrueTypeFace, MapsCharactersOfBothPlanesAndKnowsTheFacesNumbers)
{
    const truetype::FaceMetrics& metrics = m_face->Metrics();
    EXPECT_EQ(metrics.unitsPerEm, 2048);
    EXPECT_GT(metrics.ascent, 0);
    EXPECT_LT(metrics.descent, 0);
    EXPECT_EQ(m_face->PostScriptName(), "DejaVuSans");
    const std::uint16_t a = m_face->GlyphOf(U'a');
    EXPECT_NE(a, 0);
    EXPECT_NE(m_face->GlyphOf(U'ł'), 0);
    EXPECT_NE(m_face->GlyphOf(U'ł'), a);
    // Digits share one advance, the space has its own, and an unmapped character is the missing glyph.
    EXPECT_EQ(m_face->AdvanceOf(m_face->GlyphOf(U'0')), m_face->AdvanceOf(m_face->GlyphOf(U'9')));
    EXPECT_NE(m_face->AdvanceOf(m_face->GlyphOf(U' ')), m_face->AdvanceOf(m_face->GlyphOf(U'0')));
    // Cut to 16 bits this character would become U+0100, an ordinary letter, so a lookup that
    // dropped the high bits would be likely to find a glyph.
    EXPECT_EQ(m_face->GlyphOf(U'\U000E0100'), 0);
    EXPECT_EQ(m_face->GlyphOf(U'\uE000'), 0);
    // Glyph numbers run from 0 to the count less one, so the count itself is the first number out
    // of range.
    EXPECT_EQ(m_face->AdvanceOf(static_cast<std::uint16_t>(m_face->GlyphCount())), 0);
}

TEST_F(TrueTypeFace, SubsetKeepsTheGlyphsAskedForTheirComponentsAndNothingElse)
{
    // Accented capitals are composites of their letter and accent in this face.
    const std::set<std::uint16_t> asked{m_face->GlyphOf(U'x'), m_face->GlyphOf(U'Ó'), m_face->GlyphOf(U'Å')};
    std::set<std::uint16_t> expected = asked;
    // The missing glyph belongs to the subset even when nobody asks for it.
    expected.insert(0);
    bool anyComposite = false;
    for (const std::uint16_t glyph : asked) {
        // Only direct components are gathered. A letter whose component is itself a composite
        // would need this loop to go deeper before it could be added to the set.
        for (const std::uint16_t component : ComponentsOf(m_face->OutlineOf(glyph))) {
            expected.insert(component);
            anyComposite = true;
        }
    }
    // Without a composite among the letters the test would pass while proving nothing about
    // components.
    ASSERT_TRUE(anyComposite);
    const std::string subset = m_face->Subset(asked);
    const std::optional<truetype::Face> again = truetype::Face::Parse(subset);
    ASSERT_TRUE(again);
    // Glyphs keep their numbers, so the count is set by the highest one kept: keeping 0, 5 and 9
    // gives ten glyphs, with the other seven empty.
    EXPECT_EQ(again->GlyphCount(), *expected.rbegin() + 1);
    for (int glyph = 0; glyph < again->GlyphCount(); ++glyph) {
        const auto id = static_cast<std::uint16_t>(glyph);
        if (expected.count(id) != 0) {
            EXPECT_EQ(again->OutlineOf(id), m_face->OutlineOf(id)) << glyph;
        } else {
            EXPECT_TRUE(again->OutlineOf(id).empty()) << glyph;
        }
        EXPECT_EQ(again->AdvanceOf(id), m_face->AdvanceOf(id)) << glyph;
    }
    EXPECT_LT(subset.size(), m_bytes.size() / 10);
}

TEST_F(TrueTypeFace, SubsetTablesAndFileCarryTheirChecksums)
{
    const std::string subset = m_face->Subset({m_face->GlyphOf(U'7')});
    ASSERT_EQ(subset.size() % 4, 0u);
    std::uint32_t whole = 0;
    for (std::size_t i = 0; i < subset.size(); i += 4) {
        whole += Be32(subset, i);
    }
    // The adjustment stored in the head table is chosen so that all the file's words, added modulo
    // 2^32, come to this constant.
    EXPECT_EQ(whole, 0xB1B0AFBAu);
    for (std::uint32_t i = 0; i < Be16(subset, 4); ++i) {
        const std::size_t record = 12 + i * 16;
        const std::uint32_t offset = Be32(subset, record + 8);
        const std::uint32_t length = Be32(subset, record + 12);
        // The sum is taken in 64 bits, as a large offset plus length could wrap round in 32 and
        // pass the check.
        ASSERT_LE(std::uint64_t{offset} + length, subset.size());
        std::uint32_t sum = 0;
        for (std::size_t k = 0; k < length; k += 4) {
            std::uint32_t word = 0;
            for (std::size_t b = 0; b < 4; ++b) {
                // A table's last word is filled up with zeros: with a length of 6, the second word
                // is bytes 4 and 5 followed by two zeros.
                word = (word << 8) | (k + b < length ? static_cast<unsigned char>(subset[offset + k + b]) : 0u);
            }
            sum += word;
        }
        // The head table's sum is taken with its adjustment as zero.
        if (subset.compare(record, 4, "head") == 0) {
            sum -= Be32(subset, offset + 8);
        }
        EXPECT_EQ(sum, Be32(subset, record + 4)) << subset.substr(record, 4);
        // Being strictly less also rules out two tables with the same tag.
        if (i > 0) {
            EXPECT_LT(subset.compare(record - 16, 4, subset, record, 4), 0) << "tags in order";
        }
    }
}

struct Damage {
    const char* name;
    // Changes a copy of the face's file.
    void (*apply)(std::string& font);
};

void PrintTo(const Damage& damage, std::ostream* os)
{
    *os << damage.name;
}

// The base is already a test fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class DamagedTrueTypeFace : public TrueTypeFace, public ::testing::WithParamInterface<Damage> {};

// Whatever the damage, reading and cutting the file stays inside its bytes (the sanitizer build
// sees any read outside) and a subset read back is a face again.
TEST_P(DamagedTrueTypeFace, IsRefusedOrReadWithinItsBytes)
{
    std::string font = m_bytes;
    GetParam().apply(font);
    const std::optional<truetype::Face> face = truetype::Face::Parse(font);
    if (!face) {
        return;
    }
    std::set<std::uint16_t> glyphs;
    for (const char32_t c : std::u32string(U"AÓÅé0 ")) {
        glyphs.insert(face->GlyphOf(c));
        // The advance is thrown away; the call is made for the reads it causes.
        face->AdvanceOf(face->GlyphOf(c));
    }
    // The last glyph takes the lookups to the end of the per-glyph tables.
    glyphs.insert(static_cast<std::uint16_t>(face->GlyphCount() - 1));
    EXPECT_TRUE(truetype::Face::Parse(face->Subset(glyphs)));
}

void Put16(std::string& font, std::size_t at, std::uint32_t value)
{
    font.at(at) = static_cast<char>(value >> 8);
    font.at(at + 1) = static_cast<char>(value & 0xFF);
}

// Each case gets the whole file and changes it in place. The fixed offsets are fields of the
// standard tables: the glyph count at maxp + 4, the number of long metrics at hhea + 34 and the
// loca format at head + 50. TableAt must find its table, since a result of 0 would put the damage
// in the file header.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedTrueTypeFace,
    ::testing::Values(Damage{"Empty", [](std::string& f) { f.clear(); }},
                      Damage{"HeaderOnly", [](std::string& f) { f.resize(12); }},
                      Damage{"CutInTheDirectory", [](std::string& f) { f.resize(40); }},
                      Damage{"CutInTheGlyphs", [](std::string& f) { f.resize(TableAt(f, "glyf") + 5000); }},
                      Damage{"TablesPastTheEnd", [](std::string& f) { Put16(f, 4, 0xFFFF); }},
                      Damage{"OneGlyph", [](std::string& f) { Put16(f, TableAt(f, "maxp") + 4, 1); }},
                      Damage{"NoLongMetrics", [](std::string& f) { Put16(f, TableAt(f, "hhea") + 34, 0); }},
                      Damage{"ShortLoca", [](std::string& f) { Put16(f, TableAt(f, "head") + 50, 0); }},
                      Damage{"LocaBackwards",
                             [](std::string& f) {
                                 const std::size_t loca = TableAt(f, "loca");
                                 for (std::size_t i = 0; i < 400; ++i) {
                                     // Bytes fall from 0xFF to 0 and start over, so offsets read
                                     // from them mostly decrease and outlines would end before
                                     // they begin.
                                     f.at(loca + i) = static_cast<char>(0xFF - (i & 0xFF));
                                 }
                             }},
                      Damage{"CmapSubtablesPastTheEnd",
                             [](std::string& f) {
                                 const std::size_t cmap = TableAt(f, "cmap");
                                 for (std::size_t i = 0; i < Be16(f, cmap + 2); ++i) {
                                     // Overwrites only the high half of each 32-bit subtable
                                     // offset, which is enough to point about 2 GB into the file.
                                     Put16(f, cmap + 4 + i * 8 + 4, 0x7FFF);
                                 }
                             }},
                      Damage{"CmapSegmentsHuge",
                             [](std::string& f) {
                                 const std::size_t cmap = TableAt(f, "cmap");
                                 for (std::size_t i = 0; i < Be16(f, cmap + 2); ++i) {
                                     const std::size_t sub = cmap + Be32(f, cmap + 4 + i * 8 + 4);
                                     // Both writes are made whatever the subtable's format: offset
                                     // 6 holds twice the segment count in format 4, and offset 12
                                     // the 32-bit group count in format 12.
                                     Put16(f, sub + 6, 0xFFFE);
                                     f.at(sub + 12) = f.at(sub + 13) = f.at(sub + 14) = f.at(sub + 15) = '\xFF';
                                 }
                             }},
                      Damage{"CompositeOfItself", [](std::string& f) {
                                 // Every composite's first part is made the glyph itself, so a closure that
                                 // followed parts without remembering them would never end.
                                 const std::optional<truetype::Face> face = truetype::Face::Parse(f);
                                 const std::size_t glyf = TableAt(f, "glyf");
                                 const std::size_t loca = TableAt(f, "loca");
                                 const bool wide = Be16(f, TableAt(f, "head") + 50) != 0;
                                 for (int g = 0; face && g < face->GlyphCount(); ++g) {
                                     const std::string_view outline = face->OutlineOf(static_cast<std::uint16_t>(g));
                                     // The short form of loca stores half the offset, so an entry
                                     // of 100 means byte 200.
                                     const std::size_t at = wide ? Be32(f, loca + std::size_t(g) * 4)
                                                                 : Be16(f, loca + std::size_t(g) * 2) * 2;
                                     // The first component's glyph index sits at bytes 12 and 13,
                                     // after the ten-byte header and the flags, hence the length
                                     // check before the write.
                                     if (outline.size() > 14 && (static_cast<unsigned char>(outline[0]) & 0x80u) != 0) {
                                         Put16(f, glyf + at + 12, static_cast<std::uint32_t>(g));
                                     }
                                 }
                             }}));
