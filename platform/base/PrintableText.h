// Making a text that may hold names from the user safe to print as one line on a terminal.
#pragma once

#include <string>
#include <string_view>

// text with every control character (line breaks, escape, delete) and every invisible mark that
// turns the direction of the text around it (U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069)
// replaced by '?'; anything else, UTF-8 or not, stays as it is.
std::string AfxPrintableText(std::string_view text);

// Writes "name: message" and a line feed to standard error, both through AfxPrintableText, so
// that a problem is told in one line the way command-line programs tell it.
void AfxPrintErrorLine(std::string_view name, std::string_view message);
