// Writing a whole file so that a failure never leaves it half-written. Every call here may be
// made from any thread, at the same time as others.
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
// device"). The temporary file is also removed when a signal sent from outside (SIGTERM, SIGINT,
// SIGHUP, SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU, SIGVTALRM or SIGPROF) ends the process
// during the write, on whichever thread it is taken.
FileResult AfxWriteFile(const std::string& path, std::string_view contents);

// Writes as AfxWriteFile does, whole or not at all, but without syncing the file or its folder:
// for a cache, which a crash may take back to its earlier state or leave empty (its reader then
// finds nothing to use) and which no run should wait on the disk for.
FileResult AfxWriteCacheFile(const std::string& path, std::string_view contents);

// Sets up, once for the process, what every write relies on; each write calls it, and a program
// calls it before writing elsewhere as well. Each of the signals above that is in its default
// state gets a handler that removes every temporary file being written and then ends the
// process as the signal would have; a signal the process ignores or handles is left as it is.
// SIGXFSZ, in its default state, is ignored, so that a write past the size limit fails with
// "File too large" instead of ending the process, standard output's included. The handlers know
// the files of their own copy of this writer only: a process whose modules each link one writes
// through one module's alone.
void AfxPrepareFileWrites();

// For a process about to end at once, without returning: removes every temporary file being
// written, on any thread, and keeps any write from making another. Async-signal-safe.
void AfxAbandonFileWrites();
