/*
 * Carries out drawing calls on a band of an image held in memory. Coordinates are those of the
 * whole image, and each shape is cut to the band's rows. Text is left to a painter; a text it
 * cannot draw sets a flag that DrawOnPixels reports once the drawing has run through.
 */
#include "RasterTarget.h"

#include <algorithm>
#include <memory>

#include "CBitmap.h"
#include "CDC.h"
#include "CFont.h"
#include "GdiConstants.h"
#include "LinePixels.h"
#include "StretchedPixels.h"

namespace {

std::uint32_t PixelOf(COLORREF color)
{
    // COLORREF has red in its lowest byte and the pixel has blue there, so 0x000000FF (red)
    // becomes 0xFFFF0000.
    return 0xFF000000u | (std::uint32_t{GetRValue(color)} << 16) | (std::uint32_t{GetGValue(color)} << 8) |
           GetBValue(color);
}

}  // namespace

RasterTarget::RasterTarget(const PixelBlock& block, TextPainter* pText) : m_block(block), m_pText(pText) {}

int RasterTarget::GetDeviceCaps(int nIndex) const
{
    return PixelDeviceCaps(nIndex, m_block.width, m_block.rows);
}

// Right and bottom are exclusive. In a band of rows 99 to 149, an area from 90 to 120 fills rows
// 99 to 119; one outside the band leaves the loops empty.
void RasterTarget::Fill(const RECT& area, std::uint32_t pixel)
{
    const LONG left = std::max<LONG>(area.left, 0);
    const LONG right = std::min<LONG>(area.right, m_block.width);
    const LONG top = std::max<LONG>(area.top, m_block.top);
    const LONG bottom = std::min<LONG>(area.bottom, LONG{m_block.top} + m_block.rows);
    for (LONG y = top; y < bottom; ++y) {
        for (LONG x = left; x < right; ++x)
            m_block.At(x, y) = pixel;
    }
}

void RasterTarget::DrawLine(POINT from, POINT to, int nPenStyle, int nWidth, COLORREF crColor)
{
    // Only what can show is walked, with a pixel to spare on every side as the painter walks it.
    const RECT clip{-1, LONG{m_block.top} - 1, LONG{m_block.width} + 1, LONG{m_block.top} + m_block.rows + 1};
    const std::uint32_t pixel = PixelOf(crColor);
    ForEachLinePixels(from, to, nWidth, nPenStyle, clip, [this, pixel](const RECT& r) { Fill(r, pixel); });
}

void RasterTarget::DrawText(POINT topLeft, std::string_view text, const DeviceFont& font, COLORREF crText, int nBkMode,
                            COLORREF)
{
    // A font without parameters draws nothing and does not count as missed.
    if (!font.params)
        return;
    // The painter is asked last, and only for level text without a background.
    if (font.params->escapement != 0 || nBkMode == OPAQUE || !m_pText ||
        !m_pText->Draw(m_block, topLeft, text, font, crText))
        m_bMissed = true;
}

void RasterTarget::DrawBitmap(const CBitmap& bitmap, const RECT& source, const RECT& dest)
{
    const CSize size = bitmap.GetSize();
    const auto pixels = bitmap.GetPixels();
    if (size.cx <= 0 || size.cy <= 0 ||
        pixels.size() < static_cast<std::size_t>(size.cx) * static_cast<std::size_t>(size.cy))
        return;
    const RECT clip{0, m_block.top, m_block.width, LONG{m_block.top} + m_block.rows};
    ForEachStretchedRow(pixels, size.cx, source, dest, clip,
                        [this](LONG y, LONG left, const std::uint32_t* from, std::span<const std::size_t> columns) {
                            // columns gives the source column for each pixel from left on; the
                            // alpha is forced to opaque.
                            for (std::size_t i = 0; i < columns.size(); ++i)
                                m_block.At(left + static_cast<LONG>(i), y) = from[columns[i]] | 0xFF000000u;
                        });
}

void RasterTarget::FillRect(const RECT& dest, COLORREF crColor)
{
    Fill(dest, PixelOf(crColor));
}

bool DrawOnPixels(const PixelBlock& block, TextPainter* pText, const std::function<void(CDC*)>& draw)
{
    auto target = std::make_unique<RasterTarget>(block, pText);
    // Moving the pointer leaves the object in place, so this reference holds while dc lives.
    const RasterTarget& raster = *target;
    CDC dc(std::move(target));
    if (draw)
        draw(&dc);
    return !raster.Missed();
}
