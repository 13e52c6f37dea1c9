/*
 * Fills a bitmap from a BMP image or with a single colour, as opaque 32-bit pixels with the top
 * row first. An image is found by its resource id, its file header is checked here, and DecodeDib
 * reads the rest. The members change only after decoding has succeeded, so a failed load leaves
 * the earlier picture in place. Both ways end by marking the object created, without which a
 * device context refuses to select it.
 */
#include "CBitmap.h"

#include <cstddef>
#include <optional>

#include "DibDecoder.h"
#include "ResourceModule.h"

namespace {

// Larger bitmaps are refused rather than allocated; the program's own are tiny.
constexpr std::int64_t kMaxSide = 32768;
constexpr std::int64_t kMaxPixels = 64LL * 1024 * 1024;

std::uint32_t Opaque(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return 0xFF000000u | (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) | b;
}

// A BMP file is a file header that says where the pixels are, then the bitmap.
std::optional<DecodedDib> DecodeBmp(std::span<const std::uint8_t> bytes)
{
    const ByteReader in(bytes);
    constexpr std::size_t kFileHeader = 14;
    if (!in.Has(0, kFileHeader) || in[0] != 'B' || in[1] != 'M') {
        return std::nullopt;
    }
    const auto offBits = in.U32(10);
    if (!offBits) {
        return std::nullopt;
    }
    // The bitmap header starts right after the 14-byte file header. The stated pixel offset is
    // passed on because a gap may lie between palette and pixels.
    return DecodeDib(bytes, DibLayout{kFileHeader, *offBits});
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
    // Sides within the limit can still make too many pixels: 32768 x 2048 is just allowed, 32768 x
    // 2049 is not.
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
    // COLORREF keeps red in the low byte, the stored pixel keeps blue there, so 0xFF102030 comes
    // back as 0x00302010.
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
