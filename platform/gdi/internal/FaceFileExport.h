// What every export written without the GUI layer does around its own rendering (private to the
// framework): the room fontconfig needs, the font-file cache written after the file, and memory
// running out left to the GUI layer's export, which says how.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "FileResult.h"

// Renders the file's bytes with render and writes them to path; render returns false when the
// file cannot be made without the GUI layer. Nothing, with nothing written, when it returned
// false, memory ran out or there is too little room for a face lookup.
std::optional<FileResult> WriteFaceFileExport(const std::string& path,
                                              const std::function<bool(std::string& rBytes)>& render);
