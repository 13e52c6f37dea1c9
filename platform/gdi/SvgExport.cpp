#include "SvgExport.h"

#include <new>

#include "AtomicFile.h"
#include "RememberedFaces.h"
#include "SvgTarget.h"

std::optional<FileResult> ExportSvgWithRememberedFaces(const std::string& path, int cx, int cy,
                                                       const std::function<void(CDC*)>& draw, std::string_view title)
{
    if (cx <= 0 || cy <= 0)
        return std::nullopt;
    try {
        std::optional<remembered_faces::Contents> remembered = remembered_faces::Read();
        if (!remembered)
            return std::nullopt;
        RememberedTextFaces faces(std::move(remembered->faces));
        std::string bytes;
        RenderSvgDocument(bytes, cx, cy, draw, title, faces);
        if (faces.Missed())
            return std::nullopt;
        return AfxWriteFile(path, bytes).Concerning("cannot write '" + path + "'");
    } catch (const std::bad_alloc&) {
        // The GUI layer's export says how memory ran out.
        return std::nullopt;
    }
}
