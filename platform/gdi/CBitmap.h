// A bitmap of opaque RGB pixels, loaded from a BMP image among the program's resources.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "CGdiObject.h"
#include "CSize.h"

class CBitmap : public CGdiObject {
public:
    CBitmap() = default;

    // Loads the bitmap resource with this id; FALSE when there is none or it is not a
    // readable BMP image (24-bit, or 1-, 4- and 8-bit with a palette, uncompressed).
    BOOL LoadBitmap(UINT nIDResource);
    // Decodes a complete BMP file image (file header first); FALSE if it is malformed.
    BOOL LoadFromBmp(std::span<const std::uint8_t> bytes);
    // A bitmap of the given size filled with one colour; FALSE for a non-positive or huge size.
    BOOL CreateSolid(int nWidth, int nHeight, COLORREF crColor);

    // Width and height in pixels; 0 x 0 before creation.
    CSize GetSize() const { return CSize(m_nWidth, m_nHeight); }
    // Row-major pixels, top row first, each 0xFFRRGGBB.
    std::span<const std::uint32_t> GetPixels() const { return m_pixels; }
    // The pixel at (x, y) as a colour, or 0 outside the bitmap.
    COLORREF GetPixel(int x, int y) const;

    // The 1 x 1 white bitmap every memory device context starts with; owned by the framework.
    static CBitmap* GetStockBitmap();

private:
    void ReleaseContents() override;

    int m_nWidth = 0;
    int m_nHeight = 0;
    std::vector<std::uint32_t> m_pixels;
};
