#include "FileTextPainter.h"

#include "CFont.h"
#include "FontFaceFiles.h"
#include "FontStyles.h"

bool FileTextPainter::Draw(const PixelBlock& block, POINT topLeft, std::string_view text, const DeviceFont& font,
                           COLORREF crText)
{
    const FontParameters& params = *font.params;
    if (params.underline || params.strikeOut)
        return false;
    const ResolvedFace face = m_faces.Resolve(font);
    if (m_faces.Missed())
        return false;
    const bool bold = font_styles::IsBoldWeight(params.weight);
    const int style = (bold ? 2 : 0) + (params.italic ? 1 : 0);
    std::unique_ptr<TextRaster>& rRaster = m_rasters[{style, face.pixelSize}];
    if (!rRaster)
        rRaster = std::make_unique<TextRaster>(fonts::FallbackFaceFile(bold, params.italic), face.pixelSize);
    if (!rRaster->IsOpen() || !rRaster->DrawsLikeWindow(text))
        return false;
    // The window draws no text whose cell lies wholly outside what it paints, not even the parts
    // of glyphs that reach out of the cell; an empty cell is outside everything.
    const double left = topLeft.x;
    const double top = topLeft.y;
    const double width = static_cast<double>(rRaster->Advance(text)) / 64;
    const bool bVisible = width > 0 && face.cellHeight > 0 && left < block.width && 0 < left + width &&
                          top < static_cast<double>(block.top) + block.rows && block.top < top + face.cellHeight;
    if (!bVisible)
        return true;
    const PixelRows rows{block.pixels, block.width, block.rows, block.stride};
    const RECT clip{0, 0, block.width, block.rows};
    // The baseline sits on the whole pixel the face puts it on below the cell's top.
    return rRaster->Draw(rows, clip, topLeft.x, topLeft.y - block.top + face.baseline, text, crText);
}
