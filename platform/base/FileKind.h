// Words for why a path cannot serve as a file to read or replace, for one-line messages.
#pragma once

#include <string>

#include <sys/types.h>

namespace file_words {

// "the file does not exist", "permission denied" and so on, for an errno value.
std::string ReasonOfErrno(int nError);
// "a directory", "a pipe", "a device", "a socket" or "a special file", for a file's st_mode.
const char* NameOfKind(mode_t mode);
// "it is a directory", "it is a pipe, not a regular file" and so on, for a file's st_mode.
std::string ReasonOfKind(mode_t mode);

}  // namespace file_words
