#include "FaceTables.h"

#include <cmath>
#include <cstdint>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "BigEndian.h"
#include "Utf8Sequence.h"

namespace {

// Faces declare 16 to 16384 units per em; anything else is not a face.
constexpr std::uint32_t kMinUnitsPerEm = 16;
constexpr std::uint32_t kMaxUnitsPerEm = 16384;
// A face file is a few megabytes at most; a larger one is not mapped.
constexpr off_t kMaxFileSize = off_t{64} << 20;
// fsSelection's USE_TYPO_METRICS bit.
constexpr std::uint32_t kUseTypoMetrics = 1u << 7;
constexpr std::uint32_t kFamilyNameId = 1;

using big_endian::I16;
using big_endian::U16;
using big_endian::U32;

// The bytes of the table tagged tag, or nothing when the directory has none inside the file.
std::optional<std::string_view> Table(std::string_view file, std::string_view tag)
{
    const std::uint32_t count = U16(file, 4);
    for (std::uint32_t index = 0; index < count; ++index) {
        const std::size_t record = 12 + std::size_t{16} * index;
        if (record > file.size() || file.size() - record < 16)
            return std::nullopt;
        if (file.substr(record, 4) != tag)
            continue;
        const std::uint32_t offset = U32(file, record + 8);
        const std::uint32_t length = U32(file, record + 12);
        if (offset > file.size() || file.size() - offset < length)
            return std::nullopt;
        return file.substr(offset, length);
    }
    return std::nullopt;
}

// UTF-16 big-endian text as UTF-8; empty when it is not well formed or holds a control character.
std::string FromUtf16(std::string_view text)
{
    std::string out;
    if (text.size() % 2 != 0)
        return out;
    for (std::size_t at = 0; at < text.size(); at += 2) {
        char32_t code = U16(text, at);
        if (code >= 0xD800 && code < 0xDC00) {
            const std::uint32_t low = U16(text, at + 2);
            if (at + 4 > text.size() || low < 0xDC00 || low >= 0xE000)
                return {};
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            at += 2;
        } else if (code >= 0xDC00 && code < 0xE000) {
            return {};
        }
        if (code < 0x20 || code == 0x7F || !AfxAppendUtf8(out, code))
            return {};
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
    if (name.size() < 6)
        return {};
    const std::uint32_t count = U16(name, 2);
    const std::uint32_t storage = U16(name, 4);
    std::string found;
    int foundRank = 0;
    for (std::uint32_t index = 0; index < count; ++index) {
        const std::size_t record = 6 + std::size_t{12} * index;
        if (record + 12 > name.size())
            return found;
        const std::uint32_t platform = U16(name, record);
        const std::uint32_t encoding = U16(name, record + 2);
        const std::uint32_t language = U16(name, record + 4);
        const std::uint32_t id = U16(name, record + 6);
        const std::uint32_t length = U16(name, record + 8);
        const std::uint32_t offset = U16(name, record + 10);
        if (id != kFamilyNameId)
            continue;
        int rank = 0;
        if (platform == 3 && (encoding == 1 || encoding == 10) && language == 0x409)
            rank = 3;
        else if (platform == 0)
            rank = 2;
        else if (platform == 1 && encoding == 0 && language == 0)
            rank = 1;
        const std::size_t start = std::size_t{storage} + offset;
        if (rank <= foundRank || start > name.size() || name.size() - start < length)
            continue;
        const std::string_view text = name.substr(start, length);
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
    const std::uint32_t version = U32(file, 0);
    // TrueType outlines (1.0 or 'true') or CFF ones ('OTTO'); a collection is not one face.
    if (version != 0x00010000 && version != 0x74727565 && version != 0x4F54544F)
        return std::nullopt;
    const std::optional<std::string_view> head = Table(file, "head");
    const std::optional<std::string_view> hhea = Table(file, "hhea");
    if (!head || !hhea || head->size() < 20 || hhea->size() < 8)
        return std::nullopt;
    const std::uint32_t unitsPerEm = U16(*head, 18);
    if (unitsPerEm < kMinUnitsPerEm || unitsPerEm > kMaxUnitsPerEm)
        return std::nullopt;
    Heights heights;
    heights.unitsPerEm = static_cast<int>(unitsPerEm);
    heights.ascender = I16(*hhea, 4);
    heights.descender = -I16(*hhea, 6);
    if (const std::optional<std::string_view> os2 = Table(file, "OS/2")) {
        if (os2->size() >= 72 && (U16(*os2, 62) & kUseTypoMetrics) != 0) {
            heights.ascender = I16(*os2, 68);
            heights.descender = -I16(*os2, 70);
        } else if (os2->size() >= 78) {
            heights.ascender = static_cast<int>(U16(*os2, 74));
            heights.descender = static_cast<int>(U16(*os2, 76));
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
