// Writing a whole file so that a failure never leaves it half-written.
#pragma once

#include <string>
#include <string_view>

#include "platform/AfxTypes.h"

// Writes contents to a temporary file beside path and renames it over path when complete, or
// gives FALSE with the reason in rReason (naming neither the path nor the operation, which the
// caller's message does) and the old file untouched; a pipe, device or directory at path is
// refused, since the rename would put a plain file in its place.
BOOL AfxWriteFileAtomically(const std::string& path, std::string_view contents, std::string& rReason);
