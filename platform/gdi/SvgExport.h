// An SVG export without the GUI layer: the faces of its texts come from an earlier SVG export's
// remembered answers rather than from the font engine.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "FileResult.h"

class CDC;

// Writes the SVG file ExportDrawingToFile writes for the same drawing, size and title, when the
// face of every text the drawing draws was remembered by an earlier export from the same face
// files and font engine; the result of writing it then. Nothing, with nothing written, when a face
// is not remembered, any file it depends on changed, or memory ran out: the caller then exports
// through the GUI layer. cx and cy must be positive.
std::optional<FileResult> ExportSvgWithRememberedFaces(const std::string& path, int cx, int cy,
                                                       const std::function<void(CDC*)>& draw, std::string_view title);
