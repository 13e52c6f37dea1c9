/*
 * Decodes an uncompressed bitmap of 1, 4, 8, 24 or 32 bits per pixel into 0xAARRGGBB values with
 * the top row first. ByteReader assembles little-endian numbers and returns nothing when they
 * would run past the data. DecodeDib reads header, palette and rows in that order, and checks that
 * each part lies within the data before indexing it directly. A failed check gives no picture at
 * all rather than part of one.
 */
#include "DibDecoder.h"

namespace {

// Larger pictures are refused rather than allocated; the program's own are tiny.
constexpr std::int64_t kMaxSide = 32768;
constexpr std::int64_t kMaxPixels = 64LL * 1024 * 1024;

std::uint32_t Opaque(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return 0xFF000000u | (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) | b;
}

}  // namespace

std::optional<std::uint32_t> ByteReader::U16(std::size_t at) const
{
    if (!Has(at, 2)) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(m_bytes[at]) | (static_cast<std::uint32_t>(m_bytes[at + 1]) << 8);
}

std::optional<std::uint32_t> ByteReader::U32(std::size_t at) const
{
    if (!Has(at, 4)) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(m_bytes[at]) | (static_cast<std::uint32_t>(m_bytes[at + 1]) << 8) |
           (static_cast<std::uint32_t>(m_bytes[at + 2]) << 16) | (static_cast<std::uint32_t>(m_bytes[at + 3]) << 24);
}

std::optional<std::int32_t> ByteReader::I32(std::size_t at) const
{
    const auto value = U32(at);
    if (!value) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*value);
}

std::optional<DecodedDib> DecodeDib(std::span<const std::uint8_t> bytes, const DibLayout& layout)
{
    const ByteReader in(bytes);
    const std::size_t headerAt = layout.headerAt;
    const auto headerSize = in.U32(headerAt);
    if (!headerSize) {
        return std::nullopt;
    }
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t colorsUsed = 0;
    std::size_t paletteEntry = 4;
    // The 12-byte header has 16-bit sizes, 3-byte palette entries and no fields for compression or
    // colours used; those two stay 0, meaning uncompressed and a full palette.
    if (*headerSize == 12) {
        const auto w = in.U16(headerAt + 4);
        const auto h = in.U16(headerAt + 6);
        const auto bits = in.U16(headerAt + 10);
        if (!w || !h || !bits) {
            return std::nullopt;
        }
        width = *w;
        height = *h;
        bitCount = *bits;
        paletteEntry = 3;
    } else if (*headerSize >= 40) {
        const auto w = in.I32(headerAt + 4);
        const auto h = in.I32(headerAt + 8);
        const auto bits = in.U16(headerAt + 14);
        const auto comp = in.U32(headerAt + 16);
        const auto used = in.U32(headerAt + 32);
        if (!w || !h || !bits || !comp || !used) {
            return std::nullopt;
        }
        width = *w;
        height = *h;
        bitCount = *bits;
        compression = *comp;
        colorsUsed = *used;
    } else {
        return std::nullopt;
    }
    // A negative height stores the rows top-down.
    const bool topDown = height < 0;
    // The height is held in 64 bits, so even -2147483648 can be negated.
    if (topDown) {
        height = -height;
    }
    // An icon's header counts the rows of its mask as well, so 64 stands for a picture 32 rows
    // high.
    if (layout.bIconHeight) {
        height /= 2;
    }
    if (compression != 0 || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        width * height > kMaxPixels) {
        return std::nullopt;
    }
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32) {
        return std::nullopt;
    }

    std::vector<std::uint32_t> palette;
    const std::size_t paletteAt = headerAt + *headerSize;
    std::size_t paletteEnd = paletteAt;
    if (bitCount <= 8) {
        const std::uint32_t maxColors = 1u << bitCount;
        // A count of 0 or one too large for the depth means the full palette, 16 entries at 4
        // bits. A smaller count is taken as it is.
        const std::uint32_t count = colorsUsed == 0 || colorsUsed > maxColors ? maxColors : colorsUsed;
        if (!in.Has(paletteAt, count * paletteEntry)) {
            return std::nullopt;
        }
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t at = paletteAt + i * paletteEntry;
            // Colours are stored blue first, here and in the 24- and 32-bit pixels below.
            palette.push_back(Opaque(in[at + 2], in[at + 1], in[at]));
        }
        paletteEnd = paletteAt + count * paletteEntry;
    }

    // Without a given offset the pixels follow the palette, or the header when the depth needs no
    // palette.
    const std::size_t pixelsAt = layout.pixelsAt.value_or(paletteEnd);
    // Rows are padded to whole 4-byte units: 3 pixels of 24 bits make 72 bits, (72 + 31) / 32 = 3
    // units, so 12 bytes.
    const std::size_t stride = static_cast<std::size_t>(((width * bitCount + 31) / 32) * 4);
    if (!in.Has(pixelsAt, stride * static_cast<std::size_t>(height))) {
        return std::nullopt;
    }
    // The fourth value is the offset just past the last row, padding included.
    DecodedDib result{static_cast<int>(width),
                      static_cast<int>(height),
                      std::vector<std::uint32_t>(static_cast<std::size_t>(width * height)),
                      pixelsAt + stride * static_cast<std::size_t>(height),
                      static_cast<int>(bitCount),
                      topDown};
    for (std::int64_t row = 0; row < height; ++row) {
        const std::size_t rowAt = pixelsAt + stride * static_cast<std::size_t>(row);
        // Rows normally run from the bottom up, so the first of 3 stored rows goes to y = 2.
        const std::int64_t y = topDown ? row : height - 1 - row;
        std::uint32_t* out = result.pixels.data() + y * width;
        for (std::int64_t x = 0; x < width; ++x) {
            const auto ux = static_cast<std::size_t>(x);
            switch (bitCount) {
            case 24:
            case 32: {
                const std::size_t at = rowAt + ux * (bitCount / 8);
                out[x] = Opaque(in[at + 2], in[at + 1], in[at]);
                if (bitCount == 32 && layout.bKeepAlpha) {
                    out[x] = (out[x] & 0x00FFFFFFu) | (static_cast<std::uint32_t>(in[at + 3]) << 24);
                }
                break;
            }
            default: {
                const std::size_t bitPos = ux * bitCount;
                const std::uint8_t byte = in[rowAt + bitPos / 8];
                // The leftmost pixel sits in the highest bits. At 4 bits, pixel 0 needs a shift of
                // 4 and pixel 1 a shift of 0; at 1 bit, pixel 0 needs 7.
                const unsigned shift = 8u - bitCount - static_cast<unsigned>(bitPos % 8);
                const std::uint32_t index = (byte >> shift) & ((1u << bitCount) - 1u);
                // An index beyond a short palette has no colour; it is read as black.
                out[x] = index < palette.size() ? palette[index] : Opaque(0, 0, 0);
                break;
            }
            }
        }
    }
    return result;
}
