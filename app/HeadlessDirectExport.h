// The SVG, PNG and PDF exports of coefficients given on the command line, written without the GUI
// layer when the texts' faces and glyphs can be worked out from the fallback faces' files
// (SvgExport.h, PngExport.h, PdfExport.h).
#pragma once

#include <optional>

#include "HeadlessOptions.h"

// Runs the export when it is an SVG, PNG or PDF export of given coefficients that can be written so,
// and returns its exit status (0, or 2 after one line when the file cannot be written; a success
// does not return). Nothing when the export is left to the export module, which also reports what
// is wrong with its options or output path.
std::optional<int> RunDirectExport(const HeadlessOptions& options);
