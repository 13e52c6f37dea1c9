#include "CBitmap.h"

#include <cstddef>
#include <optional>

#include "ResourceModule.h"

namespace {

// Larger pictures are refused rather than allocated; the program's own are tiny.
constexpr std::int64_t kMaxSide = 32768;
constexpr std::int64_t kMaxPixels = 64LL * 1024 * 1024;

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::optional<std::uint32_t> U16(std::size_t at) const
    {
        if (!Has(at, 2)) {
            return std::nullopt;
        }
        return static_cast<std::uint32_t>(m_bytes[at]) | (static_cast<std::uint32_t>(m_bytes[at + 1]) << 8);
    }
    std::optional<std::uint32_t> U32(std::size_t at) const
    {
        if (!Has(at, 4)) {
            return std::nullopt;
        }
        return static_cast<std::uint32_t>(m_bytes[at]) | (static_cast<std::uint32_t>(m_bytes[at + 1]) << 8) |
               (static_cast<std::uint32_t>(m_bytes[at + 2]) << 16) |
               (static_cast<std::uint32_t>(m_bytes[at + 3]) << 24);
    }
    std::optional<std::int32_t> I32(std::size_t at) const
    {
        const auto value = U32(at);
        if (!value) {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(*value);
    }
    bool Has(std::size_t at, std::size_t count) const { return at <= m_bytes.size() && count <= m_bytes.size() - at; }
    std::uint8_t operator[](std::size_t at) const { return m_bytes[at]; }

private:
    std::span<const std::uint8_t> m_bytes;
};

std::uint32_t Opaque(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return 0xFF000000u | (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) | b;
}

struct DecodedBmp {
    int width;
    int height;
    std::vector<std::uint32_t> pixels;
};

std::optional<DecodedBmp> DecodeBmp(std::span<const std::uint8_t> bytes)
{
    const ByteReader in(bytes);
    constexpr std::size_t kFileHeader = 14;
    if (!in.Has(0, kFileHeader) || in[0] != 'B' || in[1] != 'M') {
        return std::nullopt;
    }
    const auto offBits = in.U32(10);
    const auto headerSize = in.U32(kFileHeader);
    if (!offBits || !headerSize) {
        return std::nullopt;
    }
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t colorsUsed = 0;
    std::size_t paletteEntry = 4;
    if (*headerSize == 12) {
        const auto w = in.U16(kFileHeader + 4);
        const auto h = in.U16(kFileHeader + 6);
        const auto bits = in.U16(kFileHeader + 10);
        if (!w || !h || !bits) {
            return std::nullopt;
        }
        width = *w;
        height = *h;
        bitCount = *bits;
        paletteEntry = 3;
    } else if (*headerSize >= 40) {
        const auto w = in.I32(kFileHeader + 4);
        const auto h = in.I32(kFileHeader + 8);
        const auto bits = in.U16(kFileHeader + 14);
        const auto comp = in.U32(kFileHeader + 16);
        const auto used = in.U32(kFileHeader + 32);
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
    if (topDown) {
        height = -height;
    }
    if (compression != 0 || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        width * height > kMaxPixels) {
        return std::nullopt;
    }
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32) {
        return std::nullopt;
    }

    std::vector<std::uint32_t> palette;
    if (bitCount <= 8) {
        const std::uint32_t maxColors = 1u << bitCount;
        const std::uint32_t count = colorsUsed == 0 || colorsUsed > maxColors ? maxColors : colorsUsed;
        const std::size_t paletteAt = kFileHeader + *headerSize;
        if (!in.Has(paletteAt, count * paletteEntry)) {
            return std::nullopt;
        }
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t at = paletteAt + i * paletteEntry;
            palette.push_back(Opaque(in[at + 2], in[at + 1], in[at]));
        }
    }

    const std::size_t stride = static_cast<std::size_t>(((width * bitCount + 31) / 32) * 4);
    if (!in.Has(*offBits, stride * static_cast<std::size_t>(height))) {
        return std::nullopt;
    }
    DecodedBmp result{static_cast<int>(width), static_cast<int>(height),
                      std::vector<std::uint32_t>(static_cast<std::size_t>(width * height))};
    for (std::int64_t row = 0; row < height; ++row) {
        const std::size_t rowAt = *offBits + stride * static_cast<std::size_t>(row);
        const std::int64_t y = topDown ? row : height - 1 - row;
        std::uint32_t* out = result.pixels.data() + y * width;
        for (std::int64_t x = 0; x < width; ++x) {
            const auto ux = static_cast<std::size_t>(x);
            switch (bitCount) {
            case 24:
            case 32: {
                const std::size_t at = rowAt + ux * (bitCount / 8);
                out[x] = Opaque(in[at + 2], in[at + 1], in[at]);
                break;
            }
            default: {
                const std::size_t bitPos = ux * bitCount;
                const std::uint8_t byte = in[rowAt + bitPos / 8];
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

}  // namespace

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    for (const BinaryResource& resource : AfxGetResourceModule().bitmaps) {
        if (resource.id == nIDResource) {
            return LoadFromBmp(resource.bytes);
        }
    }
    return FALSE;
}

BOOL CBitmap::LoadFromBmp(std::span<const std::uint8_t> bytes)
{
    auto decoded = DecodeBmp(bytes);
    if (!decoded) {
        return FALSE;
    }
    m_nWidth = decoded->width;
    m_nHeight = decoded->height;
    m_pixels = std::move(decoded->pixels);
    SetCreated(true);
    return TRUE;
}

BOOL CBitmap::CreateSolid(int nWidth, int nHeight, COLORREF crColor)
{
    if (nWidth <= 0 || nHeight <= 0 || nWidth > kMaxSide || nHeight > kMaxSide ||
        static_cast<std::int64_t>(nWidth) * nHeight > kMaxPixels) {
        return FALSE;
    }
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_pixels.assign(static_cast<std::size_t>(nWidth) * static_cast<std::size_t>(nHeight),
                    Opaque(GetRValue(crColor), GetGValue(crColor), GetBValue(crColor)));
    SetCreated(true);
    return TRUE;
}

COLORREF CBitmap::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) {
        return 0;
    }
    const std::uint32_t argb =
        m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_nWidth) + static_cast<std::size_t>(x)];
    return RGB(static_cast<BYTE>(argb >> 16), static_cast<BYTE>(argb >> 8), static_cast<BYTE>(argb));
}

CBitmap* CBitmap::GetStockBitmap()
{
    static CBitmap* const stock = [] {
        static CBitmap bitmap;
        bitmap.CreateSolid(1, 1, RGB(255, 255, 255));
        return &bitmap;
    }();
    return stock;
}

void CBitmap::ReleaseContents()
{
    m_nWidth = 0;
    m_nHeight = 0;
    m_pixels.clear();
}
