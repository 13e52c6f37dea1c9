// Making a text that may hold names from the user safe to print as one line on a terminal.
#pragma once

#include <string>
#include <string_view>

// text with every control character (line breaks, escape, delete) replaced by '?'.
std::string AfxPrintableText(std::string_view text);

// Writes "name: message" and a line feed to standard error, both through AfxPrintableText, so
// that a problem is told in one line the way command-line programs tell it.
void AfxPrintErrorLine(std::string_view name, std::string_view message);
