#include "PdfExport.h"

#include "FaceFileExport.h"
#include "FileTextFaces.h"
#include "FontFaceFiles.h"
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
    if (cx <= 0 || cy <= 0)
        return std::nullopt;
    return WriteFaceFileExport(path, [&](std::string& rBytes) {
        FileTextFaces faces;
        return RenderPdfDocument(rBytes, cx, cy, draw, title, faces, OwnFaceFile) && !faces.Missed();
    });
}
