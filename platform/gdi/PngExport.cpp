/*
 * Draws an image in bands of rows into one reused pixel buffer and feeds each band to a PNG
 * encoder that appends to the file's bytes. A text that cannot be painted or an encoder that fails
 * ends the callback with false, which gives up the whole export.
 */
#include "PngExport.h"

#include <cstdint>

#include "FaceFileExport.h"
#include "FileTextPainter.h"
#include "PixelMemory.h"
#include "PngBlocks.h"
#include "PngRowEncoder.h"
#include "RasterTarget.h"

std::optional<FileResult> ExportPngWithFaceFiles(const std::string& path, int cx, int cy,
                                                 const std::function<void(CDC*)>& draw,
                                                 const std::function<void(double)>& progress)
{
    // A size the painter cannot draw is the GUI layer's to refuse.
    if (!ImageSizeFits(cx, cy))
        return std::nullopt;
    return WriteFaceFileExport(path, [&](std::string& rBytes) {
        PngRowEncoder encoder(cx, cy, AppendingTo(rBytes), PngBandingFor(cx, cy));
        FileTextPainter text;
        const int blockRows = PngBlockRows(cx, cy);
        PixelMemory memory;
        for (int next = 0; next < cy;) {
            const int rows = encoder.BlockRows(blockRows);
            // The row above a block is drawn again with it: the encoder's filter reads it.
            const int top = next > 0 ? next - 1 : 0;
            // With next = 100 and rows = 50, top is 99 and drawn is 51: rows 99 to 149 are in
            // memory, and the band's own first row starts cx pixels in.
            const int drawn = next + rows - top;
            std::uint32_t* pixels =
                memory.Fill(static_cast<std::size_t>(cx) * static_cast<std::size_t>(drawn), 0xFFFFFFFFu);
            // The whole drawing is replayed for each band, so draw must give the same picture
            // every time.
            const PixelBlock block{pixels, cx, top, drawn, cx};
            if (!DrawOnPixels(block, &text, draw))
                return false;
            const auto* first = reinterpret_cast<const unsigned char*>(pixels + static_cast<std::size_t>(next - top) *
                                                                                    static_cast<std::size_t>(cx));
            // Null for the first band, which has no row above it.
            const auto* above = next > 0 ? reinterpret_cast<const unsigned char*>(pixels) : nullptr;
            if (!encoder.AddRows(first, rows, static_cast<std::ptrdiff_t>(cx) * 4, above))
                return false;
            next += rows;
            if (progress)
                progress(static_cast<double>(next) / cy);
        }
        return encoder.Finish();
    });
}
