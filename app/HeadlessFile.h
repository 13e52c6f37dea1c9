// Checking and writing the headless commands' output files; the target never holds a partial one.
#pragma once

#include <string>
#include <string_view>

#include "FileResult.h"

// Checks, before any work is done, that a file could be created at path: the file it names
// (through any symbolic links) may be replaced, and its folder exists and is writable.
// Success, or the message naming the problem.
FileResult CheckOutputPath(const std::string& path);

// Writes contents to a temporary file beside path and renames it onto path once complete;
// on failure path is left as it was, no temporary file remains, and the message names path.
FileResult WriteFileAtomically(const std::string& path, std::string_view contents);
