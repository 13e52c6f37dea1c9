/*
 * Builds small font files in memory and checks what face_tables makes of them: heights, family
 * name, and no answer for damaged input. Head, Hhea, Os2 and Name each return the bytes of one
 * table, Face joins them behind a directory, and the result goes to Parse. Numbers are stored high
 * byte first, and fields the builders do not set stay zero. ScaledHeight is checked on plain
 * numbers, without a file.
 */
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "FaceTables.h"

namespace {

// Overwrites two bytes in place, so the caller must have sized the string first. Bits above the
// low sixteen are dropped.
void Put16(std::string& rOut, std::size_t at, unsigned value)
{
    rOut[at] = static_cast<char>((value >> 8) & 0xFF);
    rOut[at + 1] = static_cast<char>(value & 0xFF);
}

void Put32(std::string& rOut, std::size_t at, std::uint32_t value)
{
    Put16(rOut, at, value >> 16);
    Put16(rOut, at + 2, value & 0xFFFF);
}

// A face file of the given tables, each at its offset in the directory.
std::string Face(const std::map<std::string, std::string>& tables, std::uint32_t version = 0x00010000)
{
    // Header and directory are reserved up front, so table offsets are final before any table is
    // added: with two tables the first starts at 12 + 32 = 44.
    std::string file(12 + 16 * tables.size(), '\0');
    Put32(file, 0, version);
    Put16(file, 4, static_cast<unsigned>(tables.size()));
    std::size_t record = 12;
    for (const auto& [tag, bytes] : tables) {
        // A tag must be exactly four characters, or the replacement would shift everything behind
        // it. The map yields tags in byte order, so OS/2 comes first, then head, hhea and name.
        file.replace(record, 4, tag);
        // The file's size is this table's offset only until its bytes are appended. Tables follow
        // each other without padding: after a 54-byte head at 44 the next one starts at 98.
        Put32(file, record + 8, static_cast<std::uint32_t>(file.size()));
        Put32(file, record + 12, static_cast<std::uint32_t>(bytes.size()));
        file += bytes;
        record += 16;
    }
    return file;
}

std::string Head(unsigned unitsPerEm)
{
    std::string head(54, '\0');
    Put16(head, 18, unitsPerEm);
    return head;
}

std::string Hhea(int ascender, int descender)
{
    std::string hhea(36, '\0');
    // Negative values are stored as sixteen-bit two's complement, so -483 becomes 0xFE1D.
    Put16(hhea, 4, static_cast<unsigned>(ascender) & 0xFFFF);
    Put16(hhea, 6, static_cast<unsigned>(descender) & 0xFFFF);
    return hhea;
}

// The typographic descender is signed and negative below the baseline, while the Windows descent
// is a positive distance. Bit 0x80 of the selection asks for the typographic pair.
std::string Os2(unsigned selection, int typoAscender, int typoDescender, unsigned winAscent, unsigned winDescent)
{
    std::string os2(96, '\0');
    Put16(os2, 62, selection);
    Put16(os2, 68, static_cast<unsigned>(typoAscender) & 0xFFFF);
    Put16(os2, 70, static_cast<unsigned>(typoDescender) & 0xFFFF);
    Put16(os2, 74, winAscent);
    Put16(os2, 76, winDescent);
    return os2;
}

// The text holds the bytes as stored, so the caller encodes them to suit the platform and
// encoding.
struct NameRecord {
    unsigned platform, encoding, language, id;
    std::string text;
};

std::string Name(const std::vector<NameRecord>& records)
{
    std::string name(6 + 12 * records.size(), '\0');
    Put16(name, 2, static_cast<unsigned>(records.size()));
    // Taken while the string holds only header and records, so it is where the storage begins: 6 +
    // 12 * 2 = 30 for two records.
    Put16(name, 4, static_cast<unsigned>(name.size()));
    std::string storage;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const NameRecord& r = records[i];
        const std::size_t at = 6 + 12 * i;
        Put16(name, at, r.platform);
        Put16(name, at + 2, r.encoding);
        Put16(name, at + 4, r.language);
        Put16(name, at + 6, r.id);
        Put16(name, at + 8, static_cast<unsigned>(r.text.size()));
        // Offsets count from the start of the storage, and lengths are in bytes: "Uni" in UTF-16
        // takes six.
        Put16(name, at + 10, static_cast<unsigned>(storage.size()));
        storage += r.text;
    }
    return name + storage;
}

// Surrogate pairs stay two units, each high byte first: U+1D400 becomes D8 35 DC 00.
std::string Utf16(const std::u16string& text)
{
    std::string bytes;
    for (const char16_t c : text) {
        bytes += static_cast<char>(c >> 8);
        bytes += static_cast<char>(c & 0xFF);
    }
    return bytes;
}

}  // namespace

// Descenders are expected as positive distances, so the header's -483 comes back as 483. The
// 40-byte OS/2 table ends before its selection at 62 and its Windows metrics at 74.
TEST(FaceTables, HeightsComeFromTheTableTheFontEngineTakesThemFrom)
{
    const struct {
        const char* what;
        std::string file;
        int ascender, descender;
    } cases[] = {
        {"no OS/2 table: the horizontal header", Face({{"head", Head(2048)}, {"hhea", Hhea(1901, -483)}}), 1901, 483},
        {"an OS/2 table: its Windows metrics, not the header's",
         Face({{"head", Head(1000)}, {"hhea", Hhea(603, -397)}, {"OS/2", Os2(0x40, 603, -397, 933, 317)}}), 933, 317},
        {"USE_TYPO_METRICS: the typographic metrics",
         Face({{"head", Head(1000)}, {"hhea", Hhea(800, -200)}, {"OS/2", Os2(0x80, 760, -240, 900, 300)}}), 760, 240},
        {"CFF outlines read the same way",
         Face({{"head", Head(1000)}, {"hhea", Hhea(800, -200)}, {"OS/2", Os2(0, 0, 0, 950, 250)}}, 0x4F54544F), 950,
         250},
        {"an OS/2 table too short for its metrics: the header's",
         Face({{"head", Head(1000)}, {"hhea", Hhea(800, -200)}, {"OS/2", std::string(40, '\0')}}), 800, 200},
    };
    for (const auto& c : cases) {
        const std::optional<face_tables::Heights> heights = face_tables::Parse(c.file);
        ASSERT_TRUE(heights) << c.what;
        EXPECT_EQ(heights->ascender, c.ascender) << c.what;
        EXPECT_EQ(heights->descender, c.descender) << c.what;
    }
}

TEST(FaceTables, TheFamilyIsTheEnglishNameBestEncoded)
{
    const struct {
        const char* what;
        std::vector<NameRecord> records;
        std::string family;
    } cases[] = {
        {"Windows Unicode before Macintosh Roman",
         {{1, 0, 0, 1, "Mac Name"}, {3, 1, 0x409, 1, Utf16(u"Win \u0141\u00F3d\u017A")}},
         "Win \u0141\u00F3d\u017A"},
        {"another language is passed over for Unicode",
         {{3, 1, 0x415, 1, Utf16(u"Polska")}, {0, 3, 0, 1, Utf16(u"Uni")}},
         "Uni"},
        {"only the family name, not the full name",
         {{3, 1, 0x409, 4, Utf16(u"Full Name")}, {1, 0, 0, 1, "Family"}},
         "Family"},
        {"a surrogate pair", {{3, 1, 0x409, 1, Utf16(u"A\U0001D400")}}, "A\U0001D400"},
        {"a lone surrogate leaves no name", {{3, 1, 0x409, 1, Utf16(u"A") + "\xD8\x00"}}, ""},
        {"a control character leaves no name", {{3, 1, 0x409, 1, Utf16(u"A\nB")}}, ""},
        {"text past the table's end is skipped", {{3, 1, 0x409, 1, std::string(1, 'x')}}, ""},
    };
    for (const auto& c : cases) {
        std::string name = Name(c.records);
        // The case is recognised by its description, so rewording that text would leave the table
        // whole. Without its last byte the storage is empty, while the record still claims one
        // byte.
        if (std::string(c.what).find("past the table") != std::string::npos)
            name.resize(name.size() - 1);
        const std::optional<face_tables::Heights> heights =
            face_tables::Parse(Face({{"head", Head(1000)}, {"hhea", Hhea(800, -200)}, {"name", name}}));
        // A missing or unusable name must not cost the heights: the family is then empty and the
        // answer still there.
        ASSERT_TRUE(heights) << c.what;
        EXPECT_EQ(heights->family, c.family) << c.what;
    }
}

TEST(FaceTables, WhatIsNoFaceGivesNoAnswer)
{
    const std::string good = Face({{"head", Head(1000)}, {"hhea", Hhea(800, -200)}});
    // The undamaged file must parse, or the refusals of its altered copies below would prove
    // nothing.
    ASSERT_TRUE(face_tables::Parse(good));
    std::string pastEnd = good;
    // The first record is head's, and its length sits 12 bytes in. The whole file has only 134
    // bytes.
    Put32(pastEnd, 12 + 12, 4096);
    std::string hugeOffset = good;
    // Offset plus length would wrap in 32 bits: 0xFFFFFFF0 + 54 gives 38, which lies inside the
    // file.
    Put32(hugeOffset, 12 + 8, 0xFFFFFFF0u);
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"nothing", ""},
        {"a collection", Face({{"head", Head(1000)}, {"hhea", Hhea(800, -200)}}, 0x74746366)},
        {"no horizontal header", Face({{"head", Head(1000)}})},
        {"units per em below 16", Face({{"head", Head(8)}, {"hhea", Hhea(800, -200)}})},
        {"units per em above 16384", Face({{"head", Head(20000)}, {"hhea", Hhea(800, -200)}})},
        {"a table longer than the file", pastEnd},
        {"a table that starts past the file", hugeOffset},
        {"a directory cut short", good.substr(0, 20)},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(face_tables::Parse(c.file)) << c.what;
    EXPECT_FALSE(face_tables::Read("/nonexistent/face.ttf"));
}

TEST(FaceTables, HeightsScaleToSixtyFourthsOfAPixel)
{
    // 1901 / 2048 of an em: 16.708 pixels at 18, which is 1069.3 sixty-fourths.
    EXPECT_EQ(face_tables::ScaledHeight(1901, 2048, 18), 1069 / 64.0);
    // 271.7 sixty-fourths round up, and the 59406.25 of the next check round down. Sixty-fourths
    // are exact in binary, so comparing for equality is sound.
    EXPECT_EQ(face_tables::ScaledHeight(483, 2048, 18), 272 / 64.0);
    EXPECT_EQ(face_tables::ScaledHeight(1901, 2048, 1000), 59406 / 64.0);
    // Half a step rounds up.
    EXPECT_EQ(face_tables::ScaledHeight(1, 128, 1), 1 / 64.0);
}
