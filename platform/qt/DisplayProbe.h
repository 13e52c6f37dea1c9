// Whether the window system Qt is about to use can be reached (private to the framework).
#pragma once

#include <string>

// Empty when a window can be opened as far as can be told before Qt starts; otherwise why not,
// in words for a one-line message. Qt itself would abort with several lines of its own.
std::string AfxWhyNoDisplay();
