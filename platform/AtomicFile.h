// Writing a whole file so that a failure never leaves it half-written (private to the framework).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/AfxTypes.h"

// Writes bytes to a temporary file beside path and renames it over path when complete.
// Only a regular file (or nothing) may stand at path: a pipe, device or directory is
// refused, since the rename would put a plain file in its place. FALSE with a one-line
// message naming the path in rError; the old file is then untouched.
BOOL AfxWriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes,
                            std::string& rError);
