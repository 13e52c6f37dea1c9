// Writing a whole file so that the target never holds a partial one.
#pragma once

#include <string>
#include <string_view>

#include "platform/ExportResult.h"

// Writes contents to a temporary file beside path and renames it onto path once complete;
// on failure path is left as it was, no temporary file remains, and the message names path.
ExportResult WriteFileAtomically(const std::string& path, std::string_view contents);
