#include "FaceFileExport.h"

#include <new>

#include "AtomicFile.h"
#include "FileTextFaces.h"
#include "FontFaceFiles.h"
#include "MemoryLimit.h"

std::optional<FileResult> WriteFaceFileExport(const std::string& path,
                                              const std::function<bool(std::string& rBytes)>& render)
{
    if (!AfxMemoryAvailable(kFaceLookupRoomBytes))
        return std::nullopt;
    try {
        // The font-file cache goes to disk after the file, whose sync would otherwise wait for it
        // as well.
        fonts::DeferCacheWrites();
        std::string bytes;
        if (!render(bytes))
            return std::nullopt;
        FileResult written = AfxWriteFile(path, bytes).Concerning("cannot write '" + path + "'");
        fonts::WriteDeferredCache();
        return written;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}
