/*
 * Reads a TrueType font held in memory and writes smaller fonts cut from it. Face::Parse checks
 * the table directory and the sizes of the tables it needs, takes the metrics and the PostScript
 * name, and lets ReadCmap choose a character map. The lookups then turn a character into a glyph
 * number, and a glyph number into an advance or an outline, relying on the limits Parse has
 * checked. Subset combines those lookups with the original tables to build a new font file under
 * the same glyph numbers.
 */
#include "TrueTypeFace.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "BigEndian.h"

namespace truetype {

namespace {

using big_endian::I16;
using big_endian::U16;
using big_endian::U32;

// Appends the low 16 bits, high byte first, as the font format stores numbers: 0x1234 becomes the
// bytes 12 34. Higher bits are dropped.
void Put16(std::string& out, std::uint32_t value)
{
    out += static_cast<char>((value >> 8) & 0xFFu);
    out += static_cast<char>(value & 0xFFu);
}

void Put32(std::string& out, std::uint32_t value)
{
    Put16(out, value >> 16);
    Put16(out, value & 0xFFFFu);
}

// Overwrites two bytes in place and never lengthens the string; a position without two bytes left
// is ignored.
void Set16(std::string& out, std::size_t at, std::uint32_t value)
{
    if (at + 2 <= out.size()) {
        out[at] = static_cast<char>((value >> 8) & 0xFFu);
        out[at + 1] = static_cast<char>(value & 0xFFu);
    }
}

void Set32(std::string& out, std::size_t at, std::uint32_t value)
{
    Set16(out, at, value >> 16);
    Set16(out, at + 2, value & 0xFFFFu);
}

// The table checksum: the sum of its big-endian words, the last padded with zeros.
std::uint32_t Checksum(std::string_view bytes)
{
    // The sum wraps modulo 2^32, which is what the format's checksums expect.
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        sum += U32(bytes, i);
    }
    return sum;
}

// Packs four characters into the number a directory entry holds, so that tags can be case labels:
// "head" is 0x68656164. The array of five leaves room for the terminator only, so a shorter tag
// must be written with its spaces, as "cvt ".
constexpr std::uint32_t Tag(const char (&name)[5])
{
    return (std::uint32_t{static_cast<unsigned char>(name[0])} << 24) |
           (std::uint32_t{static_cast<unsigned char>(name[1])} << 16) |
           (std::uint32_t{static_cast<unsigned char>(name[2])} << 8) | static_cast<unsigned char>(name[3]);
}

// Composite glyph flags.
constexpr std::uint32_t kArgsAreWords = 0x0001;
constexpr std::uint32_t kHaveScale = 0x0008;
constexpr std::uint32_t kMoreComponents = 0x0020;
constexpr std::uint32_t kHaveXYScale = 0x0040;
constexpr std::uint32_t kHaveTwoByTwo = 0x0080;

// A name fit for a PDF name object and a subset's tag: printable ASCII without delimiters.
std::string CleanName(std::string_view raw)
{
    std::string name;
    for (const char c : raw) {
        const bool delimiter = std::string_view("()<>[]{}/%#").find(c) != std::string_view::npos;
        // Bytes from 0x80 up fail one of the two comparisons whether char is signed or not. Unfit
        // characters are left out rather than replaced, and the name stops growing at 63.
        if (c > ' ' && c < 0x7F && !delimiter && name.size() < 63) {
            name += c;
        }
    }
    return name;
}

}  // namespace

std::optional<Face> Face::Parse(std::string bytes)
{
    Face face;
    face.m_bytes = std::move(bytes);
    const std::string_view all(face.m_bytes);
    const std::uint32_t version = U32(all, 0);
    // A font with PostScript outlines starts with another tag and is refused here, since the
    // lookups read glyf and loca.
    if (all.size() < 12 || (version != 0x00010000u && version != Tag("true"))) {
        return std::nullopt;
    }
    const std::uint32_t tables = U16(all, 4);
    // The directory is a 12-byte header and 16 bytes for each table, so 10 tables need at least
    // 172 bytes.
    if (12 + std::size_t{tables} * 16 > all.size()) {
        return std::nullopt;
    }
    Table name;
    Table os2;
    Table post;
    for (std::uint32_t i = 0; i < tables; ++i) {
        const std::size_t record = 12 + std::size_t{i} * 16;
        Table table{U32(all, record + 8), U32(all, record + 12), true};
        // Added in 64 bits, so that an offset near 2^32 cannot wrap round to a small sum.
        // TableBytes depends on this check: substr throws when a position lies past the end.
        if (std::uint64_t{table.offset} + table.length > all.size()) {
            return std::nullopt;
        }
        switch (U32(all, record)) {
        case Tag("head"):
            face.m_head = table;
            break;
        case Tag("hhea"):
            face.m_hhea = table;
            break;
        case Tag("maxp"):
            face.m_maxp = table;
            break;
        case Tag("hmtx"):
            face.m_hmtx = table;
            break;
        case Tag("loca"):
            face.m_loca = table;
            break;
        case Tag("glyf"):
            face.m_glyf = table;
            break;
        case Tag("cmap"):
            face.m_cmap = table;
            break;
        case Tag("cvt "):
            face.m_cvt = table;
            break;
        case Tag("fpgm"):
            face.m_fpgm = table;
            break;
        case Tag("prep"):
            face.m_prep = table;
            break;
        case Tag("name"):
            name = table;
            break;
        case Tag("OS/2"):
            os2 = table;
            break;
        case Tag("post"):
            post = table;
            break;
        default:
            break;
        }
    }
    // The lengths cover the fixed fields read below and the parts Subset copies and patches: 54
    // bytes of head, 36 of hhea, and the glyph count at byte 4 of maxp.
    if (!face.m_head.present || face.m_head.length < 54 || !face.m_hhea.present || face.m_hhea.length < 36 ||
        !face.m_maxp.present || face.m_maxp.length < 6 || !face.m_hmtx.present || !face.m_loca.present ||
        !face.m_glyf.present) {
        return std::nullopt;
    }
    const std::string_view head = face.TableBytes(face.m_head);
    const std::string_view hhea = face.TableBytes(face.m_hhea);
    FaceMetrics& metrics = face.m_metrics;
    metrics.unitsPerEm = static_cast<int>(U16(head, 18));
    if (metrics.unitsPerEm < 16 || metrics.unitsPerEm > 16384) {
        return std::nullopt;
    }
    metrics.xMin = I16(head, 36);
    metrics.yMin = I16(head, 38);
    metrics.xMax = I16(head, 40);
    metrics.yMax = I16(head, 42);
    face.m_longLoca = I16(head, 50) != 0;
    metrics.ascent = I16(hhea, 4);
    metrics.descent = I16(hhea, 6);
    // The ascent stands in for the capital height unless an OS/2 table of version 2 or later, long
    // enough to hold the field, gives it below.
    metrics.capHeight = metrics.ascent;
    face.m_glyphCount = static_cast<int>(U16(face.TableBytes(face.m_maxp), 4));
    face.m_longMetrics = static_cast<int>(U16(hhea, 34));
    const std::size_t locaEntry = face.m_longLoca ? 4 : 2;
    // A long metric takes 4 bytes and each glyph after those 2 more, so 10 glyphs with 3 long
    // metrics need 12 + 14 = 26 bytes. The loca table has one entry more than there are glyphs,
    // because an outline ends where the next entry starts. AdvanceOf and OutlineOf check only the
    // glyph number and rely on these sizes.
    if (face.m_glyphCount < 1 || face.m_longMetrics < 1 || face.m_longMetrics > face.m_glyphCount ||
        std::size_t{face.m_hmtx.length} <
            std::size_t(face.m_longMetrics) * 4 + std::size_t(face.m_glyphCount - face.m_longMetrics) * 2 ||
        std::size_t{face.m_loca.length} < (std::size_t(face.m_glyphCount) + 1) * locaEntry) {
        return std::nullopt;
    }
    if (os2.present && os2.length >= 90 && U16(face.TableBytes(os2), 0) >= 2) {
        metrics.capHeight = I16(face.TableBytes(os2), 88);
    }
    if (post.present && post.length >= 16) {
        const std::string_view table = face.TableBytes(post);
        // The angle is a signed 16.16 number: 0xFFF40000 is -786432, and divided by 65536 gives
        // -12 degrees.
        metrics.italicAngle = static_cast<double>(static_cast<std::int32_t>(U32(table, 4))) / 65536.0;
        metrics.fixedPitch = U32(table, 12) != 0;
    }
    if (name.present) {
        const std::string_view table = face.TableBytes(name);
        const std::uint32_t count = U16(table, 2);
        const std::uint32_t strings = U16(table, 4);
        for (std::uint32_t i = 0; i < count && 6 + std::size_t{i} * 12 + 12 <= table.size(); ++i) {
            const std::size_t record = 6 + std::size_t{i} * 12;
            // Name 6 is the PostScript name. The first record that still has characters after
            // cleaning wins; one that lies outside the table or cleans to nothing passes the turn
            // to the next.
            if (U16(table, record + 6) != 6) {
                continue;
            }
            const std::uint32_t platform = U16(table, record);
            const std::size_t at = std::size_t{strings} + U16(table, record + 10);
            const std::size_t length = U16(table, record + 8);
            if (at + length > table.size()) {
                continue;
            }
            std::string raw;
            // Windows and Unicode names are UTF-16; a PostScript name is ASCII, so the low bytes.
            const bool wide = platform == 0 || platform == 3;
            // The high byte of each UTF-16 unit comes first, so reading starts at byte 1 and steps
            // by 2: 00 41 00 42 gives "AB".
            for (std::size_t k = wide ? 1 : 0; k < length; k += wide ? 2 : 1) {
                raw += table[at + k];
            }
            if (std::string clean = CleanName(raw); !clean.empty()) {
                face.m_postScriptName = std::move(clean);
                break;
            }
        }
    }
    // Needs m_bytes and m_cmap in place. A face in which it finds no usable map is still returned.
    face.ReadCmap();
    return face;
}

// Tables are kept as offsets and cut out anew on each call, so they still hold after the Face and
// its string are moved. The view lasts only as long as m_bytes is unchanged.
std::string_view Face::TableBytes(const Table& table) const
{
    return std::string_view(m_bytes).substr(table.offset, table.length);
}

void Face::ReadCmap()
{
    const std::string_view cmap = TableBytes(m_cmap);
    const std::uint32_t count = U16(cmap, 2);
    // Full Unicode first, then the Basic Multilingual Plane.
    int best = 0;
    for (std::uint32_t i = 0; i < count && 4 + std::size_t{i} * 8 + 8 <= cmap.size(); ++i) {
        const std::size_t record = 4 + std::size_t{i} * 8;
        const std::uint32_t platform = U16(cmap, record);
        const std::uint32_t encoding = U16(cmap, record + 2);
        const std::uint32_t at = U32(cmap, record + 4);
        const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
        if (!unicode || std::size_t{at} + 8 > cmap.size()) {
            continue;
        }
        const int format = static_cast<int>(U16(cmap, at));
        const int rank = format == 12 ? 2 : format == 4 ? 1 : 0;
        // Only a higher rank replaces the choice, so the first of several subtables of equal rank
        // stays, and formats other than 4 and 12 are never taken.
        if (rank > best) {
            best = rank;
            m_cmapAt = at;
            m_cmapFormat = format;
        }
    }
}

std::uint16_t Face::GlyphOf(char32_t character) const
{
    const std::string_view sub = TableBytes(m_cmap).substr(std::min<std::size_t>(m_cmapAt, m_cmap.length));
    std::uint32_t glyph = 0;
    if (m_cmapFormat == 12) {
        const std::uint32_t groups = U32(sub, 12);
        // Groups are sorted by their first character; a binary search stays within the bytes there are.
        std::size_t low = 0;
        // The group count in the file is capped by the 12-byte groups that fit after the 16-byte
        // header: 40 bytes hold 2, whatever the count says. Under 16 bytes the subtraction would
        // wrap, hence the 0.
        std::size_t high = std::min<std::size_t>(groups, sub.size() < 16 ? 0 : (sub.size() - 16) / 12);
        while (low < high) {
            const std::size_t mid = low + (high - low) / 2;
            const std::size_t at = 16 + mid * 12;
            const std::uint32_t start = U32(sub, at);
            const std::uint32_t end = U32(sub, at + 4);
            if (character < start) {
                high = mid;
            } else if (character > end) {
                low = mid + 1;
            } else {
                // Glyphs run on with the characters of a group: if it starts at U+0041 with glyph
                // 36, U+0043 is glyph 38.
                glyph = U32(sub, at + 8) + (character - start);
                break;
            }
        }
    } else if (m_cmapFormat == 4 && character <= 0xFFFF) {
        const std::size_t segments = U16(sub, 6) / 2;
        const std::size_t ends = 14;
        // Four parallel arrays follow one another, with 2 unused bytes after the first. With 3
        // segments the ends are at 14, the starts at 22, the deltas at 28 and the ranges at 34.
        const std::size_t starts = ends + segments * 2 + 2;
        const std::size_t deltas = starts + segments * 2;
        const std::size_t ranges = deltas + segments * 2;
        for (std::size_t i = 0; i < segments && ranges + i * 2 + 2 <= sub.size(); ++i) {
            // Segments are sorted by their last character, so the first one that ends at or after
            // the character is the only one that can hold it. If it starts later, the character
            // falls in a gap and has no glyph.
            if (character > U16(sub, ends + i * 2)) {
                continue;
            }
            const std::uint32_t start = U16(sub, starts + i * 2);
            if (character < start) {
                break;
            }
            const std::uint32_t delta = U16(sub, deltas + i * 2);
            const std::uint32_t range = U16(sub, ranges + i * 2);
            if (range == 0) {
                // The sum is taken modulo 65536, which lets a delta act as a negative number: 0x41
                // + 0xFFE3 gives 36.
                glyph = (character + delta) & 0xFFFFu;
            } else {
                // The range offset counts from its own entry in the array, not from the start of
                // the subtable, so the entry's position is part of the sum.
                const std::size_t at = ranges + i * 2 + range + (character - start) * 2;
                const std::uint32_t found = at + 2 <= sub.size() ? U16(sub, at) : 0;
                glyph = found == 0 ? 0 : (found + delta) & 0xFFFFu;
            }
            break;
        }
    }
    // Glyph 0 is the missing glyph, and is also the answer for a number the face does not have.
    return glyph < static_cast<std::uint32_t>(m_glyphCount) ? static_cast<std::uint16_t>(glyph) : 0;
}

int Face::AdvanceOf(std::uint16_t glyph) const
{
    if (glyph >= m_glyphCount) {
        return 0;
    }
    // Glyphs past the long metrics share the last one's advance: with 3 long metrics, glyph 7
    // reads entry 2, at byte 8. Parse made sure that there is at least one.
    const int entry = std::min<int>(glyph, m_longMetrics - 1);
    return static_cast<int>(U16(TableBytes(m_hmtx), std::size_t(entry) * 4));
}

std::string_view Face::OutlineOf(std::uint16_t glyph) const
{
    if (glyph >= m_glyphCount) {
        return {};
    }
    const std::string_view loca = TableBytes(m_loca);
    const std::size_t at = std::size_t{glyph};
    // Short offsets are stored halved, so an entry of 150 means byte 300.
    const std::uint64_t start = m_longLoca ? U32(loca, at * 4) : std::uint64_t{U16(loca, at * 2)} * 2;
    const std::uint64_t end = m_longLoca ? U32(loca, at * 4 + 4) : std::uint64_t{U16(loca, at * 2 + 2)} * 2;
    // A glyph out of order or past its table has no outline rather than someone else's.
    if (start >= end || end > m_glyf.length) {
        return {};
    }
    return TableBytes(m_glyf).substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

// Builds a complete font file in which every glyph keeps its number, so text already written as
// glyph numbers stays valid. Glyphs left out below the highest one kept have an empty outline but
// still their advance.
std::string Face::Subset(const std::set<std::uint16_t>& glyphs) const
{
    // The glyphs asked for and, through every composite, the glyphs it is built from.
    std::set<std::uint16_t> kept{0};
    std::vector<std::uint16_t> pending(glyphs.begin(), glyphs.end());
    while (!pending.empty()) {
        const std::uint16_t glyph = pending.back();
        pending.pop_back();
        // A glyph already kept is not followed again, which ends the walk even when composites
        // refer to each other in a circle.
        if (glyph >= m_glyphCount || !kept.insert(glyph).second) {
            continue;
        }
        const std::string_view outline = OutlineOf(glyph);
        // An outline opens with a 10-byte header whose first number is the contour count; a
        // negative count marks a composite.
        if (outline.size() < 10 || I16(outline, 0) >= 0) {
            continue;
        }
        std::uint32_t flags = kMoreComponents;
        for (std::size_t at = 10; (flags & kMoreComponents) != 0 && at + 4 <= outline.size();) {
            flags = U16(outline, at);
            pending.push_back(static_cast<std::uint16_t>(U16(outline, at + 2)));
            // The next component starts after the flags, the glyph number, two arguments and an
            // optional transform. Flags 0x0029, with word arguments, one scale and more to come,
            // take 4 + 4 + 2 = 10 bytes.
            at += 4 + ((flags & kArgsAreWords) != 0 ? 4 : 2);
            at += (flags & kHaveTwoByTwo) != 0  ? 8
                  : (flags & kHaveXYScale) != 0 ? 4
                  : (flags & kHaveScale) != 0   ? 2
                                                : 0;
        }
    }
    for (std::uint16_t glyph : glyphs) {
        if (glyph < m_glyphCount) {
            kept.insert(glyph);
        }
    }
    // The numbers stay the same, so the subset has as many glyphs as the highest one kept needs.
    const std::size_t count = std::size_t{*kept.rbegin()} + 1;

    std::string glyf;
    std::string loca;
    std::string hmtx;
    const std::string_view metrics = TableBytes(m_hmtx);
    for (std::size_t glyph = 0; glyph < count; ++glyph) {
        // Every glyph gets an offset, kept or not. One left out adds nothing to glyf, so its
        // offset equals the next one, which is how an empty outline is written.
        Put32(loca, static_cast<std::uint32_t>(glyf.size()));
        const auto id = static_cast<std::uint16_t>(glyph);
        if (kept.count(id) != 0) {
            // Copied as they are, padding and all, so that each outline keeps its length; a face's
            // own are padded to the 4-byte boundaries renderers like.
            glyf.append(OutlineOf(id));
        }
        // Side bearings sit beside the advance in the long metrics and in an array of 2-byte
        // entries after them: with 3 long metrics, that of glyph 5 is at 12 + 2 * 2 = 16.
        const std::size_t lsbAt = glyph < std::size_t(m_longMetrics)
                                      ? glyph * 4 + 2
                                      : std::size_t(m_longMetrics) * 4 + (glyph - std::size_t(m_longMetrics)) * 2;
        Put16(hmtx, static_cast<std::uint32_t>(AdvanceOf(id)));
        Put16(hmtx, U16(metrics, lsbAt));
    }
    // The closing entry marks the end of the last outline.
    Put32(loca, static_cast<std::uint32_t>(glyf.size()));

    std::string head(TableBytes(m_head).substr(0, 54));
    Set32(head, 8, 0);   // checkSumAdjustment, set once the file is whole
    Set16(head, 50, 1);  // long offsets in loca
    std::string hhea(TableBytes(m_hhea).substr(0, 36));
    // The loop above wrote an advance and a bearing for each glyph, so all the metrics are long
    // ones now. Leaving the old number here would make readers misplace the entries.
    Set16(hhea, 34, static_cast<std::uint32_t>(count));
    std::string maxp(TableBytes(m_maxp));
    Set16(maxp, 4, static_cast<std::uint32_t>(count));
    // A post table of version 3 names no glyphs; it says only the face's angle and pitch.
    std::string post;
    Put32(post, 0x00030000u);
    // Back to signed 16.16, the reverse of the division in Parse.
    Put32(post, static_cast<std::uint32_t>(static_cast<std::int32_t>(m_metrics.italicAngle * 65536.0)));
    Put32(post, 0);
    Put32(post, m_metrics.fixedPitch ? 1u : 0u);
    post.append(16, '\0');

    // In the order of their tags, as the table directory must be.
    std::vector<std::pair<std::uint32_t, std::string>> tables;
    if (m_cvt.present) {
        tables.emplace_back(Tag("cvt "), std::string(TableBytes(m_cvt)));
    }
    if (m_fpgm.present) {
        tables.emplace_back(Tag("fpgm"), std::string(TableBytes(m_fpgm)));
    }
    tables.emplace_back(Tag("glyf"), std::move(glyf));
    tables.emplace_back(Tag("head"), std::move(head));
    tables.emplace_back(Tag("hhea"), std::move(hhea));
    tables.emplace_back(Tag("hmtx"), std::move(hmtx));
    tables.emplace_back(Tag("loca"), std::move(loca));
    tables.emplace_back(Tag("maxp"), std::move(maxp));
    tables.emplace_back(Tag("post"), std::move(post));
    if (m_prep.present) {
        tables.emplace_back(Tag("prep"), std::string(TableBytes(m_prep)));
    }
    std::sort(tables.begin(), tables.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    const auto tableCount = static_cast<std::uint32_t>(tables.size());
    std::uint32_t power = 1;
    std::uint32_t log2 = 0;
    // The directory header carries numbers for a binary search, based on the largest power of two
    // within the table count. For 10 tables that is 8, giving 128, 3 and 32.
    while (power * 2 <= tableCount) {
        power *= 2;
        ++log2;
    }
    std::string out;
    Put32(out, 0x00010000u);
    Put16(out, tableCount);
    Put16(out, power * 16);
    Put16(out, log2);
    Put16(out, tableCount * 16 - power * 16);
    std::size_t offset = 12 + std::size_t{tableCount} * 16;
    std::size_t headAt = 0;
    for (const auto& [tag, bytes] : tables) {
        Put32(out, tag);
        // The checksum of head is taken while its adjustment field is still 0, as the format
        // requires.
        Put32(out, Checksum(bytes));
        Put32(out, static_cast<std::uint32_t>(offset));
        Put32(out, static_cast<std::uint32_t>(bytes.size()));
        if (tag == Tag("head")) {
            headAt = offset;
        }
        // Offsets advance by the padded size while the directory records the true one: a head of
        // 54 bytes takes up 56. The loop below must write the tables in the same order and with
        // the same padding, or the offsets would point elsewhere.
        offset += (bytes.size() + 3) / 4 * 4;
    }
    for (const auto& [tag, bytes] : tables) {
        out += bytes;
        // Padding by the size of the whole file works because the header and directory, 12 + 16
        // bytes a table, already end on a multiple of 4.
        out.append((4 - out.size() % 4) % 4, '\0');
    }
    // Set last, since it depends on every byte before it. The sum is taken with the field at 0,
    // and the difference stored there brings the sum of the finished file to 0xB1B0AFBA.
    Set32(out, headAt + 8, 0xB1B0AFBAu - Checksum(out));
    return out;
}

}  // namespace truetype
