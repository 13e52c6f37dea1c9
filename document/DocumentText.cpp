#include "DocumentText.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace {

// What every Sinelog document begins with, whatever its version: the format line up to the number.
constexpr std::string_view kSignature = "Sinelog document ";
// What some editors put before the first line of every text file they save in UTF-8.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kKeys = "ABCDEF";
// A quoted piece of a damaged file is cut to this many characters, so the message stays one short line.
constexpr std::size_t kExcerptChars = 24;

// text in single quotes, cut short and with control characters shown as '?', for a one-line message.
std::string Excerpt(std::string_view text)
{
    std::string quoted = "'";
    for (const char c : text.substr(0, kExcerptChars))
        quoted += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    if (text.size() > kExcerptChars)
        quoted += "...";
    return quoted + "'";
}

bool IsKeyChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
}

std::string LineText(std::size_t nLine)
{
    return "line " + std::to_string(nLine);
}

// The double a value's whole text spells, or the problem with it.
std::string ReadValue(std::string_view text, char key, std::size_t nLine, double& rValue)
{
    // from_chars neither skips spaces nor accepts a plus sign, and its result is the same in every locale.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), rValue);
    const std::string where = LineText(nLine) + ": the value of " + key + ", " + Excerpt(text);
    if (result.ec == std::errc::result_out_of_range)
        return where + ", is beyond the range of a double";
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || text.empty())
        return where + ", is not a number";
    return {};
}

DocumentTextReading Refused(std::string problem)
{
    DocumentTextReading reading;
    reading.kind = DocumentTextKind::Sinelog;
    reading.problem = std::move(problem);
    return reading;
}

}  // namespace

DocumentTextReading ParseDocumentText(std::string_view bytes)
{
    DocumentTextReading reading;
    if (bytes.empty())
        return reading;
    // The limit counts the mark, as the bytes read to check it do.
    const bool bTooLarge = bytes.size() > kMaxDocumentBytes;
    if (bytes.starts_with(kByteOrderMark) && bytes.substr(kByteOrderMark.size()).starts_with(kSignature))
        bytes.remove_prefix(kByteOrderMark.size());
    if (bytes.substr(0, kSignature.size()) != kSignature) {
        reading.kind = DocumentTextKind::Foreign;
        return reading;
    }
    // The version comes first: a later format may follow other rules in everything after it.
    const std::string_view formatLine = bytes.substr(0, bytes.find('\n'));
    if (formatLine.size() == kDocumentFormatLine.size() + 1 && formatLine.starts_with(kDocumentFormatLine) &&
        formatLine.back() == '\r')
        return Refused("its lines end in CR LF instead of LF alone");
    if (formatLine != kDocumentFormatLine)
        return Refused("it is in format " + Excerpt(formatLine.substr(kSignature.size())) +
                       ", which this version of Sinelog cannot read");
    if (bTooLarge)
        return Refused("it is larger than " + std::to_string(kMaxDocumentBytes) + " bytes");
    // A last line without its line feed is a file cut short, whose last value may have lost digits.
    if (bytes.back() != '\n')
        return Refused("it ends in the middle of a line, so it is incomplete");

    std::array<bool, 6> seen{};
    DocumentCoefficients values{};
    std::size_t nLine = 1;
    for (std::size_t start = formatLine.size() + 1; start < bytes.size();) {
        const std::size_t end = bytes.find('\n', start);
        const std::string_view line = bytes.substr(start, end - start);
        start = end + 1;
        ++nLine;
        const std::size_t equals = line.find('=');
        const std::string_view key = line.substr(0, equals);
        if (equals == std::string_view::npos || key.empty() || !std::all_of(key.begin(), key.end(), IsKeyChar))
            return Refused(LineText(nLine) + ", " + Excerpt(line) + ", is not a key=value line");
        const std::size_t index = key.size() == 1 ? kKeys.find(key[0]) : std::string_view::npos;
        if (index == std::string_view::npos)
            continue;
        if (seen[index])
            return Refused(LineText(nLine) + " gives " + key[0] + " a second time");
        if (std::string problem = ReadValue(line.substr(equals + 1), key[0], nLine, values[index]); !problem.empty())
            return Refused(std::move(problem));
        seen[index] = true;
    }
    for (std::size_t i = 0; i < seen.size(); ++i) {
        if (!seen[i])
            return Refused(std::string("the coefficient ") + kKeys[i] + " is missing");
    }
    reading.kind = DocumentTextKind::Sinelog;
    reading.coefficients = values;
    return reading;
}

std::string FormatDocumentText(const DocumentCoefficients& coefficients)
{
    std::string text(kDocumentFormatLine);
    text += '\n';
    for (std::size_t i = 0; i < coefficients.size(); ++i) {
        // Without a format, to_chars writes the shortest text that reads back to the same double.
        char value[32];
        const auto result = std::to_chars(value, value + sizeof value, coefficients[i]);
        text += kKeys[i];
        text += '=';
        text.append(value, result.ptr);
        text += '\n';
    }
    return text;
}

bool HasDocumentFormatLine(std::string_view head)
{
    return head.size() > kDocumentFormatLine.size() &&
           head.substr(0, kDocumentFormatLine.size()) == kDocumentFormatLine &&
           head[kDocumentFormatLine.size()] == '\n';
}
