// Renders a drawing for a client area of cx x cy pixels into a .png, .svg or .pdf file; the
// format follows the extension, in any letter case, unless the caller names it. The file is
// written beside the target under a temporary name and renamed into place only when complete,
// so on failure the path is left as it was. Needs a GUI session (a running application or a
// HeadlessSession).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "FileResult.h"

class CDC;

// The kind of file written; FromExtension takes it from the path.
enum class ExportFormat { FromExtension, Png, Svg, Pdf };

// PNG holds exactly the pixels the window shows for that client area (white background);
// SVG has the size cx x cy; PDF is one page of cx x cy pixel units at 96 dots per inch. SVG and
// PDF files carry title as their title, and a PDF names it as its creator too. A large PNG is
// drawn a block of rows at a time, calling draw once for each; progress, if given, is told the
// share done (0 to 1) after each block, on the calling thread.
FileResult ExportDrawingToFile(const std::string& path, int cx, int cy, const std::function<void(CDC*)>& draw,
                               std::string_view title = {}, const std::function<void(double)>& progress = {},
                               ExportFormat format = ExportFormat::FromExtension);
