/*
 * Renders the SVG into a byte string through a FileTextFaces and tells WriteFaceFileExport whether
 * every face was found.
 */
#include "SvgExport.h"

#include "FaceFileExport.h"
#include "FileTextFaces.h"
#include "SvgTarget.h"

std::optional<FileResult> ExportSvgWithFaceFiles(const std::string& path, int cx, int cy,
                                                 const std::function<void(CDC*)>& draw, std::string_view title)
{
    if (cx <= 0 || cy <= 0)
        return std::nullopt;
    return WriteFaceFileExport(path, [&](std::string& rBytes) {
        FileTextFaces faces;
        RenderSvgDocument(rBytes, cx, cy, draw, title, faces);
        // Asked only after rendering, because faces are looked up while the texts are drawn.
        return !faces.Missed();
    });
}
