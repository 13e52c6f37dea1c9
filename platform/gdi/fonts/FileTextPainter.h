// Text painted from the fallback faces' own files onto a raster target's pixels (private to the
// framework), for a process that draws with those faces alone, as a headless export does: the
// faces as FileTextFaces works them out and the glyphs as TextRaster draws them, the window's very
// pixels. Text it cannot paint so (a decoration, a character or size TextRaster leaves to the
// window's engine, a face FileTextFaces cannot answer for) is refused.
#pragma once

#include <map>
#include <memory>
#include <utility>

#include "FileTextFaces.h"
#include "RasterTarget.h"
#include "TextRaster.h"

class FileTextPainter final : public TextPainter {
public:
    bool Draw(const PixelBlock& block, POINT topLeft, std::string_view text, const DeviceFont& font,
              COLORREF crText) override;

private:
    FileTextFaces m_faces;
    // By style index and em size, each opened when first drawn with.
    std::map<std::pair<int, int>, std::unique_ptr<TextRaster>> m_rasters;
};
