/*
 * Converts between the text of an INI settings file and the list of recent paths held in one of
 * its sections, working only on strings in memory. Parse and Format both walk the text through
 * ForEachLine, which tracks whether the current line belongs to that section. Parse takes the
 * lines inside it, undoes the name and value escapes and keeps the usable paths by number. Format
 * takes the lines outside it and appends a freshly numbered section at the end. EscapedValue and
 * UnescapedValue must stay inverses, or a saved path would come back as a different one.
 */
#include "RecentFileList.h"

#include <climits>
#include <cstdint>
#include <map>
#include <optional>

#include "Utf8Sequence.h"

namespace {

constexpr std::string_view kSection = "Recent File List";
// This must decode through UnescapedName to kSection, each %20 becoming a space, or the section
// just written would not be recognised at the next read.
constexpr std::string_view kSectionHeader = "[Recent%20File%20List]";
constexpr std::string_view kKeyPrefix = "File";

// The control characters with a letter of their own after a backslash, as in C.
constexpr std::string_view kEscapedControls = "\a\b\f\n\r\t\v";
// Paired by index with kEscapedControls: the letter at position 3, 'n', stands for the newline at
// position 3 there, so both strings must keep the same order.
constexpr std::string_view kEscapeLetters = "abfnrtv";

// The result is a view into text, so it lives no longer than the caller's buffer. Trimming '\r'
// lets files with CRLF line ends parse alike.
std::string_view Trimmed(std::string_view text)
{
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// The value 0 to 15 of a hexadecimal digit, or -1 for another character, which callers use to find
// where an escape ends.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A section or key name: QSettings writes other characters than letters, digits and a few
// marks as %XX or %UXXXX.
std::string UnescapedName(std::string_view name)
{
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '%') {
            const bool bWide = i + 1 < name.size() && name[i + 1] == 'U';
            const std::size_t nDigits = bWide ? 4 : 2;
            const std::size_t first = i + (bWide ? 2 : 1);
            std::uint32_t code = 0;
            bool bHex = first + nDigits <= name.size();
            for (std::size_t k = 0; bHex && k < nDigits; ++k) {
                const int digit = HexValue(name[first + k]);
                bHex = digit >= 0;
                code = code * 16 + static_cast<std::uint32_t>(digit < 0 ? 0 : digit);
            }
            if (bHex && AfxAppendUtf8(out, code)) {
                // Steps to the last digit, as the loop adds one more: for "%20" at 0, first is 1
                // and i becomes 2. A malformed escape does not get here, and its '%' is kept
                // literally.
                i = first + nDigits - 1;
                continue;
            }
        }
        out += name[i];
    }
    return out;
}

// A value as QSettings writes a string: optionally in double quotes, with C-like escapes and
// a leading '@' doubled. Nothing for a value that is not one plain string (a list, a variant).
std::optional<std::string> UnescapedValue(std::string_view value)
{
    // Trimming comes before the quotes are removed, so spaces inside them survive.
    value = Trimmed(value);
    std::string out;
    bool bQuoted = false;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '"') {
            bQuoted = !bQuoted;
            continue;
        }
        // An unquoted comma separates the items of a list, which is no path.
        if (c == ',' && !bQuoted)
            return std::nullopt;
        // A backslash that ends the value has nothing to escape and is kept as it is.
        if (c != '\\' || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const char e = value[++i];
        if (const std::size_t letter = kEscapeLetters.find(e); letter != std::string_view::npos) {
            out += kEscapedControls[letter];
            continue;
        }
        switch (e) {
        case 'x':
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7': {
            // Both forms take every digit that follows, which is why the writer escapes a
            // digit after them as well.
            const bool bHex = e == 'x';
            // An octal escape's first digit is already in e, whereas 'x' is only a marker: "\101"
            // runs 1, 8, 65 and "\x41" runs 0, 4, 65, both giving "A".
            std::uint32_t code = bHex ? 0 : static_cast<std::uint32_t>(e - '0');
            while (i + 1 < value.size()) {
                const int digit = bHex ? HexValue(value[i + 1])
                                       : (value[i + 1] >= '0' && value[i + 1] <= '7' ? value[i + 1] - '0' : -1);
                if (digit < 0)
                    break;
                code = code * (bHex ? 16u : 8u) + static_cast<std::uint32_t>(digit);
                // Checking after each digit also keeps code from overflowing, since at most
                // 0x10FFFF is ever multiplied by 16.
                if (code > 0x10FFFF)
                    return std::nullopt;
                ++i;
            }
            if (!AfxAppendUtf8(out, code))
                return std::nullopt;
            break;
        }
        default:
            out += e;
            break;
        }
    }
    if (out.size() >= 2 && out[0] == '@' && out[1] == '@')
        return out.substr(1);
    if (!out.empty() && out[0] == '@')
        return std::nullopt;
    return out;
}

bool IsUsablePath(const std::string& path)
{
    // PATH_MAX counts the terminating NUL.
    return !path.empty() && path[0] == '/' && path.size() < PATH_MAX && path.find('\0') == std::string::npos;
}

// Calls onLine(line, bInSection) for every line of ini, the line without its '\n'.
template <typename OnLine>
void ForEachLine(std::string_view ini, OnLine onLine)
{
    bool bInSection = false;
    while (!ini.empty()) {
        const std::size_t end = ini.find('\n');
        const std::string_view line = ini.substr(0, end);
        ini.remove_prefix(end == std::string_view::npos ? ini.size() : end + 1);
        const std::string_view text = Trimmed(line);
        // A header switches the state before onLine sees it, so the section's own header counts as
        // inside and Format drops it. The section lasts until the next header, and a repeated one
        // is read or dropped as well.
        if (text.size() >= 2 && text.front() == '[' && text.back() == ']')
            bInSection = UnescapedName(Trimmed(text.substr(1, text.size() - 2))) == kSection;
        onLine(line, text, bInSection);
    }
}

std::string EscapedValue(std::string_view path)
{
    std::string out;
    bool bQuote = false;
    bool bEscapeNextHexDigit = false;
    if (!path.empty() && path[0] == '@')
        out += '@';
    for (const char c : path) {
        const auto u = static_cast<unsigned char>(c);
        if (c == ';' || c == ',' || c == '=')
            bQuote = true;
        constexpr char kHex[] = "0123456789abcdef";
        if (bEscapeNextHexDigit && HexValue(c) >= 0) {
            // A digit right after a hexadecimal escape would be read as part of it. Byte 0x01
            // followed by 'b' is therefore written "\x1\x62", not "\x1b". The flag stays set here
            // because this too is such an escape.
            out += "\\x";
            out += kHex[u >> 4];
            out += kHex[u & 0xF];
            continue;
        }
        bEscapeNextHexDigit = false;
        if (const std::size_t control = kEscapedControls.find(c); control != std::string_view::npos) {
            out += '\\';
            out += kEscapeLetters[control];
            continue;
        }
        switch (c) {
        case '"':
        case '\\':
            out += '\\';
            out += c;
            break;
        default:
            if (u < 0x20 || u == 0x7f) {
                out += "\\x";
                if (u >= 0x10)
                    out += kHex[u >> 4];
                out += kHex[u & 0xF];
                bEscapeNextHexDigit = true;
            } else {
                out += c;
            }
        }
    }
    // Quotes keep separators and spaces at either end part of the value.
    if (bQuote || (!out.empty() && (out.front() == ' ' || out.back() == ' ')))
        return '"' + out + '"';
    return out;
}

}  // namespace

std::vector<std::string> recent_files::Parse(std::string_view ini, unsigned nMax)
{
    // A later line for the same key wins, as it does for QSettings.
    std::map<unsigned, std::string> entries;
    ForEachLine(ini, [&](std::string_view, std::string_view text, bool bInSection) {
        const std::size_t equals = text.find('=');
        if (!bInSection || text.empty() || text[0] == '[' || text[0] == ';' || text[0] == '#' ||
            equals == std::string_view::npos)
            return;
        const std::string key = UnescapedName(Trimmed(text.substr(0, equals)));
        // One or two characters may follow the prefix, so numbers above 99 are not read whatever
        // nMax is, and nNumber cannot overflow.
        if (key.size() <= kKeyPrefix.size() || key.size() > kKeyPrefix.size() + 2 ||
            key.compare(0, kKeyPrefix.size(), kKeyPrefix) != 0)
            return;
        unsigned nNumber = 0;
        for (std::size_t i = kKeyPrefix.size(); i < key.size(); ++i) {
            if (key[i] < '0' || key[i] > '9')
                return;
            nNumber = nNumber * 10 + static_cast<unsigned>(key[i] - '0');
        }
        // Refusing a leading zero keeps "File01" from standing for the same entry as "File1".
        if (nNumber == 0 || nNumber > nMax || key[kKeyPrefix.size()] == '0')
            return;
        // The split is at the first '=', so later ones belong to the value. An unusable value also
        // erases what an earlier line gave for the same number.
        const std::optional<std::string> value = UnescapedValue(text.substr(equals + 1));
        if (value && IsUsablePath(*value))
            entries[nNumber] = *value;
        else
            entries.erase(nNumber);
    });
    std::vector<std::string> files;
    // The map iterates in ascending number, whatever the order of the lines, and gaps close up:
    // File1 and File3 alone give a list of two.
    for (auto& [nNumber, path] : entries)
        files.push_back(std::move(path));
    return files;
}

std::string recent_files::Format(std::string_view ini, const std::vector<std::string>& files)
{
    std::string out;
    ForEachLine(ini, [&](std::string_view line, std::string_view, bool bInSection) {
        if (!bInSection) {
            // The untrimmed line is copied, so indentation and any '\r' survive; a last line that
            // lacked its '\n' gains one.
            out.append(line);
            out += '\n';
        }
    });
    if (files.empty())
        return out;
    // QSettings, too, puts an empty line between sections.
    if (!out.empty() && !out.ends_with("\n\n"))
        out += '\n';
    out.append(kSectionHeader);
    out += '\n';
    // Numbering starts at 1 because Parse refuses 0.
    for (std::size_t i = 0; i < files.size(); ++i)
        out += std::string(kKeyPrefix) + std::to_string(i + 1) + "=" + EscapedValue(files[i]) + "\n";
    return out;
}
