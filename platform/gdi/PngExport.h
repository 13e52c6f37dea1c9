// A PNG export without the GUI layer: its pixels are drawn straight onto memory and its text from
// the fallback faces' own files.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "FileResult.h"

class CDC;

// Writes the PNG file ExportDrawingToFile writes for the same drawing and size, pixel for pixel,
// when every text the drawing draws can be painted from the fallback faces' files
// (FileTextPainter.h); the result of writing it then. progress hears the part done, 0 to 1, after
// each block of rows. Nothing, with nothing written, when a text cannot be painted so, the size
// is one the GUI layer refuses, or memory or the encoder fails: the caller then exports through
// the GUI layer, which says what is wrong.
std::optional<FileResult> ExportPngWithFaceFiles(const std::string& path, int cx, int cy,
                                                 const std::function<void(CDC*)>& draw,
                                                 const std::function<void(double)>& progress);
