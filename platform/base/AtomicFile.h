// Writing a whole file so that a failure never leaves it half-written.
#pragma once

#include <string>
#include <string_view>

#include "FileResult.h"

// Where a write to path lands: path itself, or the file its symbolic links end in, which may not
// exist yet. Refuses, with a kind and the reason alone in the message, a link loop and anything
// but a regular file at the end (a pipe, a device, a directory), which a rename would replace.
FileResult AfxResolveWriteTarget(const std::string& path, std::string& rTarget);

// Writes contents to a new temporary file beside the resolved target, checking every write,
// syncs it, renames it over the target and syncs the folder; every file the framework and the
// program write goes through here. On failure the target is as it was, the temporary file is
// gone, and the result's message is the reason alone, the system's own ("No space left on
// device"). The temporary file is also removed when SIGTERM, SIGINT or SIGHUP ends the process
// during the write.
FileResult AfxWriteFile(const std::string& path, std::string_view contents);
