#include "SvgExport.h"

#include <new>

#include "AtomicFile.h"
#include "FileTextFaces.h"
#include "FontFaceFiles.h"
#include "MemoryLimit.h"
#include "SvgTarget.h"

namespace {

// fontconfig crashes when memory runs out while it reads its configuration, which it may have to
// when the faces' files are not known yet; with less room than this the export is left to the GUI
// layer, which needs more and says so in one line.
constexpr std::size_t kFontLookupRoomBytes = std::size_t{8} << 20;

}  // namespace

std::optional<FileResult> ExportSvgWithFaceFiles(const std::string& path, int cx, int cy,
                                                 const std::function<void(CDC*)>& draw, std::string_view title)
{
    if (cx <= 0 || cy <= 0 || !AfxMemoryAvailable(kFontLookupRoomBytes))
        return std::nullopt;
    try {
        // The font-file cache goes to disk after the document, whose sync would otherwise wait
        // for it as well.
        fonts::DeferCacheWrites();
        FileTextFaces faces;
        std::string bytes;
        RenderSvgDocument(bytes, cx, cy, draw, title, faces);
        if (faces.Missed())
            return std::nullopt;
        FileResult written = AfxWriteFile(path, bytes).Concerning("cannot write '" + path + "'");
        fonts::WriteDeferredCache();
        return written;
    } catch (const std::bad_alloc&) {
        // The GUI layer's export says how memory ran out.
        return std::nullopt;
    }
}
