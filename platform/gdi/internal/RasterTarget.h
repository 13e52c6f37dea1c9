// The DcTarget that draws straight onto 32-bit pixels (private to the framework), the pixels the
// window's painter draws for the same calls: lines by the classic line rule, fills, pictures
// stretched by nearest pixel, and text through a TextPainter. What it cannot draw as the painter
// would, it leaves out and notes as a miss, after which the picture is not to be used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "DcTarget.h"

// A block of whole rows of a picture: rows rows of width pixels (0xFFRRGGBB words) from row top
// of the picture down, each row stride words after the one above.
struct PixelBlock {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int top = 0;
    int rows = 0;
    std::ptrdiff_t stride = 0;

    // The pixel at picture coordinates inside the block.
    std::uint32_t& At(LONG x, LONG y) const { return pixels[static_cast<std::ptrdiff_t>(y - top) * stride + x]; }
};

// Draws text as the window's font engine does, for a RasterTarget.
class TextPainter {
public:
    TextPainter() = default;
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;
    virtual ~TextPainter() = default;

    // Draws the text in the colour with its cell's top-left corner at topLeft (picture
    // coordinates), cut to the block; false, with nothing drawn, when it cannot draw that text in
    // that font as the engine would.
    virtual bool Draw(const PixelBlock& block, POINT topLeft, std::string_view text, const DeviceFont& font,
                      COLORREF crText) = 0;
};

class CDC;

class RasterTarget final : public DcTarget {
public:
    // The block's pixels must outlive the target; text may be null, when any text is a miss.
    RasterTarget(const PixelBlock& block, TextPainter* pText);

    bool Missed() const { return m_bMissed; }

    // The block's width and height in pixels, at 96 pixels per inch.
    int GetDeviceCaps(int nIndex) const override;
    void DrawLine(POINT from, POINT to, int nPenStyle, int nWidth, COLORREF crColor) override;
    // Transparent, unturned text only: its own background or a turn is a miss.
    void DrawText(POINT topLeft, std::string_view text, const DeviceFont& font, COLORREF crText, int nBkMode,
                  COLORREF crBack) override;
    void DrawBitmap(const CBitmap& bitmap, const RECT& source, const RECT& dest) override;
    void FillRect(const RECT& dest, COLORREF crColor) override;

private:
    void Fill(const RECT& area, std::uint32_t pixel);

    PixelBlock m_block;
    TextPainter* m_pText;
    bool m_bMissed = false;
};

// Draws the drawing onto the block's pixels, text through pText; false when the target noted a
// miss, after which the pixels are not the picture.
bool DrawOnPixels(const PixelBlock& block, TextPainter* pText, const std::function<void(CDC*)>& draw);
