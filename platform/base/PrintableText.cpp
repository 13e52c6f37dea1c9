#include "PrintableText.h"

#include <cstdio>

std::string AfxPrintableText(std::string_view text)
{
    // A file name may hold a line break or an escape sequence, yet a report stays one line and
    // never drives the terminal.
    std::string line(text);
    for (char& c : line) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    }
    return line;
}

void AfxPrintErrorLine(std::string_view name, std::string_view message)
{
    std::fprintf(stderr, "%s: %s\n", AfxPrintableText(name).c_str(), AfxPrintableText(message).c_str());
}
