#include "PdfExport.h"

#include "FaceFileExport.h"
#include "FileTextFaces.h"
#include "FontFaceFiles.h"
#include "PdfTarget.h"

namespace {

// The fallback face's own file in that style, whatever family the faces resolved to.
std::string OwnFaceFile(const std::string&, bool bold, bool italic)
{
    return fonts::OwnStyleFaceFile(bold, italic);
}

}  // namespace

std::optional<FileResult> ExportPdfWithFaceFiles(const std::string& path, int cx, int cy,
                                                 const std::function<void(CDC*)>& draw, std::string_view title)
{
    if (cx <= 0 || cy <= 0)
        return std::nullopt;
    return WriteFaceFileExport(path, [&](std::string& rBytes) {
        FileTextFaces faces;
        return RenderPdfDocument(rBytes, cx, cy, draw, title, faces, OwnFaceFile) && !faces.Missed();
    });
}
