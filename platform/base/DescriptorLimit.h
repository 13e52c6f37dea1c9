// How many files the process may still open under its descriptor limit (ulimit -n).
#pragma once

#include <cstddef>
#include <string>

// When fewer than nNeeded descriptors are free, why, in words for a one-line message ("only 5
// of the 8 file descriptors that ulimit -n allows are free; the window needs 32"), with what
// names the run; otherwise empty, as it is when the open descriptors cannot be counted.
std::string AfxTooFewDescriptors(std::size_t nNeeded, const std::string& what);
