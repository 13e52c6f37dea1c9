#include "PdfExport.h"

#include <new>

#include "AtomicFile.h"
#include "FileTextFaces.h"
#include "FontFaceFiles.h"
#include "MemoryLimit.h"
#include "PdfTarget.h"

namespace {

// The fallback face's file in that style, unless it is another style's file standing in, which the
// font engine would slant or embolden.
std::string OwnFaceFile(const std::string&, bool bold, bool italic)
{
    const std::string file = fonts::FallbackFaceFile(bold, italic);
    const bool bStandsIn = (bold && fonts::FallbackFaceFile(false, italic) == file) ||
                           (italic && fonts::FallbackFaceFile(bold, false) == file);
    return bStandsIn ? std::string() : file;
}

}  // namespace

std::optional<FileResult> ExportPdfWithFaceFiles(const std::string& path, int cx, int cy,
                                                 const std::function<void(CDC*)>& draw, std::string_view title)
{
    if (cx <= 0 || cy <= 0 || !AfxMemoryAvailable(kFaceLookupRoomBytes))
        return std::nullopt;
    try {
        // The font-file cache goes to disk after the document, whose sync would otherwise wait
        // for it as well.
        fonts::DeferCacheWrites();
        FileTextFaces faces;
        std::string bytes;
        if (!RenderPdfDocument(bytes, cx, cy, draw, title, faces, OwnFaceFile) || faces.Missed())
            return std::nullopt;
        FileResult written = AfxWriteFile(path, bytes).Concerning("cannot write '" + path + "'");
        fonts::WriteDeferredCache();
        return written;
    } catch (const std::bad_alloc&) {
        // The GUI layer's export says how memory ran out.
        return std::nullopt;
    }
}
