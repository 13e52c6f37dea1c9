#include "PrintableText.h"

#include <cstddef>
#include <cstdio>

namespace {

// The length of the direction mark that text begins with, in UTF-8, or 0: all of them are three
// bytes, E2 80 8E-8F, E2 80 AA-AE and E2 81 A6-A9.
std::size_t DirectionMarkLength(std::string_view text)
{
    if (text.size() < 3 || static_cast<unsigned char>(text[0]) != 0xE2)
        return 0;
    const auto second = static_cast<unsigned char>(text[1]);
    const auto third = static_cast<unsigned char>(text[2]);
    const bool bMark = (second == 0x80 && (third == 0x8E || third == 0x8F || (third >= 0xAA && third <= 0xAE))) ||
                       (second == 0x81 && third >= 0xA6 && third <= 0xA9);
    return bMark ? 3 : 0;
}

}  // namespace

std::string AfxPrintableText(std::string_view text)
{
    // A file name may hold a line break, an escape sequence or a mark that shows the rest of the
    // line reversed, yet a report stays one line that reads as it is and never drives the terminal.
    std::string line;
    line.reserve(text.size());
    while (!text.empty()) {
        const auto c = static_cast<unsigned char>(text.front());
        const std::size_t nLength = DirectionMarkLength(text);
        if (nLength > 0 || c < 0x20 || c == 0x7f) {
            line += '?';
        } else {
            line += text.front();
        }
        text.remove_prefix(nLength > 0 ? nLength : 1);
    }
    return line;
}

void AfxPrintErrorLine(std::string_view name, std::string_view message)
{
    std::fprintf(stderr, "%s: %s\n", AfxPrintableText(name).c_str(), AfxPrintableText(message).c_str());
}
