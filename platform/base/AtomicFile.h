// Writing a whole file so that a failure never leaves it half-written.
#pragma once

#include <string>
#include <string_view>

#include "AfxTypes.h"
#include "ExportResult.h"

// Where a write to path lands: path itself, or the file its symbolic links end in, which may not
// exist yet. Refuses, with a kind and the reason alone in the message, a link loop and anything
// but a regular file at the end (a pipe, a device, a directory), which a rename would replace.
ExportResult AfxResolveWriteTarget(const std::string& path, std::string& rTarget);

// Writes contents to a new temporary file beside the resolved target, checking every write,
// syncs it, renames it over the target and syncs the folder. On failure the target is as it
// was, the temporary file is gone, and the message reads "cannot write 'path': reason", the
// reason being the system's own ("No space left on device"). The temporary file is also
// removed when SIGTERM, SIGINT or SIGHUP ends the process during the write.
ExportResult AfxWriteFile(const std::string& path, std::string_view contents);

// AfxWriteFile with only the reason in rReason (naming neither the path nor the operation,
// which the caller's message does); FALSE on failure.
BOOL AfxWriteFileAtomically(const std::string& path, std::string_view contents, std::string& rReason);
