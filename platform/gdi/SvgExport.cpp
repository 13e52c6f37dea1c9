#include "SvgExport.h"

#include <new>

#include "AtomicFile.h"
#include "FileTextFaces.h"
#include "FontFaceFiles.h"
#include "MemoryLimit.h"
#include "SvgTarget.h"

std::optional<FileResult> ExportSvgWithFaceFiles(const std::string& path, int cx, int cy,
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
