// A PDF export without the GUI layer: the faces of its texts come from the fallback faces' own
// files rather than from the font engine, and are embedded from those files.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "FileResult.h"

class CDC;

// Writes the PDF file ExportDrawingToFile writes for the same drawing, size and title, when the
// face of every text the drawing draws can be worked out from the fallback faces' files
// (FileTextFaces.h) and each of its characters is in its face; the result of writing it then.
// Nothing, with nothing written, when one cannot or memory ran out: the caller then exports
// through the GUI layer. cx and cy must be positive.
std::optional<FileResult> ExportPdfWithFaceFiles(const std::string& path, int cx, int cy,
                                                 const std::function<void(CDC*)>& draw, std::string_view title);
