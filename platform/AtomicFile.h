// Writing a whole file so that a failure never leaves it half-written (private to the framework).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/AfxTypes.h"

// Writes bytes to a temporary file beside path and renames it over path when complete, or
// gives FALSE with a one-line message in rError and the old file untouched; a pipe, device
// or directory at path is refused, since the rename would put a plain file in its place.
BOOL AfxWriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes,
                            std::string& rError);
