#include "FaceTables.h"

#include <cmath>
#include <cstdint>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Faces declare 16 to 16384 units per em; anything else is not a face.
constexpr int kMinUnitsPerEm = 16;
constexpr int kMaxUnitsPerEm = 16384;
// A face file is a few megabytes at most; a larger one is not mapped.
constexpr off_t kMaxFileSize = off_t{64} << 20;
// fsSelection's USE_TYPO_METRICS bit.
constexpr unsigned kUseTypoMetrics = 1u << 7;
constexpr int kFamilyNameId = 1;

std::optional<unsigned> U16(std::string_view bytes, std::size_t at)
{
    if (at > bytes.size() || bytes.size() - at < 2)
        return std::nullopt;
    return (static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) << 8) |
           static_cast<unsigned char>(bytes[at + 1]);
}

std::optional<int> S16(std::string_view bytes, std::size_t at)
{
    const std::optional<unsigned> value = U16(bytes, at);
    if (!value)
        return std::nullopt;
    return *value >= 0x8000 ? static_cast<int>(*value) - 0x10000 : static_cast<int>(*value);
}

std::optional<std::uint32_t> U32(std::string_view bytes, std::size_t at)
{
    const std::optional<unsigned> high = U16(bytes, at);
    const std::optional<unsigned> low = U16(bytes, at + 2);
    if (!high || !low)
        return std::nullopt;
    return (static_cast<std::uint32_t>(*high) << 16) | *low;
}

// The bytes of the table tagged tag, or nothing when the directory has none inside the file.
std::optional<std::string_view> Table(std::string_view file, std::string_view tag)
{
    const std::optional<unsigned> count = U16(file, 4);
    if (!count)
        return std::nullopt;
    for (unsigned index = 0; index < *count; ++index) {
        const std::size_t record = 12 + std::size_t{16} * index;
        if (record > file.size() || file.size() - record < 16)
            return std::nullopt;
        if (file.substr(record, 4) != tag)
            continue;
        const std::optional<std::uint32_t> offset = U32(file, record + 8);
        const std::optional<std::uint32_t> length = U32(file, record + 12);
        if (!offset || !length || *offset > file.size() || file.size() - *offset < *length)
            return std::nullopt;
        return file.substr(*offset, *length);
    }
    return std::nullopt;
}

void AppendUtf8(std::string& rOut, std::uint32_t code)
{
    if (code < 0x80) {
        rOut += static_cast<char>(code);
    } else if (code < 0x800) {
        rOut += static_cast<char>(0xC0 | (code >> 6));
        rOut += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        rOut += static_cast<char>(0xE0 | (code >> 12));
        rOut += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        rOut += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        rOut += static_cast<char>(0xF0 | (code >> 18));
        rOut += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        rOut += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        rOut += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// UTF-16 big-endian text as UTF-8; empty when it is not well formed or holds a control character.
std::string FromUtf16(std::string_view text)
{
    std::string out;
    if (text.size() % 2 != 0)
        return out;
    for (std::size_t at = 0; at < text.size(); at += 2) {
        std::uint32_t code = *U16(text, at);
        if (code >= 0xD800 && code < 0xDC00) {
            const std::optional<unsigned> low = U16(text, at + 2);
            if (!low || *low < 0xDC00 || *low >= 0xE000)
                return {};
            code = 0x10000 + ((code - 0xD800) << 10) + (*low - 0xDC00);
            at += 2;
        } else if (code >= 0xDC00 && code < 0xE000) {
            return {};
        }
        if (code < 0x20 || code == 0x7F)
            return {};
        AppendUtf8(out, code);
    }
    return out;
}

// Macintosh Roman text when it is plain printable ASCII, which it is for an English name.
std::string FromAscii(std::string_view text)
{
    for (const char c : text) {
        if (c < 0x20 || c > 0x7E)
            return {};
    }
    return std::string(text);
}

// The English family name: Windows Unicode first, then Unicode, then Macintosh Roman.
std::string FamilyName(std::string_view name)
{
    const std::optional<unsigned> count = U16(name, 2);
    const std::optional<unsigned> storage = U16(name, 4);
    if (!count || !storage)
        return {};
    std::string found;
    int foundRank = 0;
    for (unsigned index = 0; index < *count; ++index) {
        const std::size_t record = 6 + std::size_t{12} * index;
        const std::optional<unsigned> platform = U16(name, record);
        const std::optional<unsigned> encoding = U16(name, record + 2);
        const std::optional<unsigned> language = U16(name, record + 4);
        const std::optional<unsigned> id = U16(name, record + 6);
        const std::optional<unsigned> length = U16(name, record + 8);
        const std::optional<unsigned> offset = U16(name, record + 10);
        if (!offset)
            return found;
        if (*id != kFamilyNameId)
            continue;
        int rank = 0;
        if (*platform == 3 && (*encoding == 1 || *encoding == 10) && *language == 0x409)
            rank = 3;
        else if (*platform == 0)
            rank = 2;
        else if (*platform == 1 && *encoding == 0 && *language == 0)
            rank = 1;
        const std::size_t start = std::size_t{*storage} + *offset;
        if (rank <= foundRank || start > name.size() || name.size() - start < *length)
            continue;
        const std::string_view text = name.substr(start, *length);
        std::string decoded = rank == 1 ? FromAscii(text) : FromUtf16(text);
        if (!decoded.empty()) {
            found = std::move(decoded);
            foundRank = rank;
        }
    }
    return found;
}

}  // namespace

namespace face_tables {

std::optional<Heights> Parse(std::string_view file)
{
    const std::optional<std::uint32_t> version = U32(file, 0);
    // TrueType outlines (1.0 or 'true') or CFF ones ('OTTO'); a collection is not one face.
    if (!version || (*version != 0x00010000 && *version != 0x74727565 && *version != 0x4F54544F))
        return std::nullopt;
    const std::optional<std::string_view> head = Table(file, "head");
    const std::optional<std::string_view> hhea = Table(file, "hhea");
    if (!head || !hhea)
        return std::nullopt;
    const std::optional<unsigned> unitsPerEm = U16(*head, 18);
    if (!unitsPerEm || *unitsPerEm < kMinUnitsPerEm || *unitsPerEm > kMaxUnitsPerEm)
        return std::nullopt;
    const std::optional<int> ascender = S16(*hhea, 4);
    const std::optional<int> descender = S16(*hhea, 6);
    if (!ascender || !descender)
        return std::nullopt;
    Heights heights;
    heights.unitsPerEm = static_cast<int>(*unitsPerEm);
    heights.ascender = *ascender;
    heights.descender = -*descender;
    if (const std::optional<std::string_view> os2 = Table(file, "OS/2")) {
        const std::optional<unsigned> selection = U16(*os2, 62);
        const std::optional<int> typoAscender = S16(*os2, 68);
        const std::optional<int> typoDescender = S16(*os2, 70);
        const std::optional<unsigned> winAscent = U16(*os2, 74);
        const std::optional<unsigned> winDescent = U16(*os2, 76);
        if (selection && (*selection & kUseTypoMetrics) != 0 && typoAscender && typoDescender) {
            heights.ascender = *typoAscender;
            heights.descender = -*typoDescender;
        } else if (winAscent && winDescent) {
            heights.ascender = static_cast<int>(*winAscent);
            heights.descender = static_cast<int>(*winDescent);
        }
    }
    if (const std::optional<std::string_view> name = Table(file, "name"))
        heights.family = FamilyName(*name);
    return heights;
}

std::optional<Heights> Read(const std::string& path)
{
    // Never waiting on a pipe or a device that a path names instead of a file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    std::optional<Heights> heights;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 && info.st_size <= kMaxFileSize) {
        const auto size = static_cast<std::size_t>(info.st_size);
        void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped != MAP_FAILED) {
            heights = Parse(std::string_view(static_cast<const char*>(mapped), size));
            ::munmap(mapped, size);
        }
    }
    ::close(fd);
    return heights;
}

double ScaledHeight(int units, int unitsPerEm, int pixelSize)
{
    // Rounded to the engine's fixed point of 1/64 pixel, from the exact product.
    const double pixels = static_cast<double>(units) * pixelSize / unitsPerEm;
    return std::round(pixels * 64.0) / 64.0;
}

}  // namespace face_tables
