#include "FontCacheText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace font_cache {

namespace {

// The next line of text from rPos on, without its line feed; nothing when no line feed ends it.
std::optional<std::string_view> NextLine(std::string_view text, std::size_t& rPos)
{
    const std::size_t end = text.find('\n', rPos);
    if (end == std::string_view::npos)
        return std::nullopt;
    const std::string_view line = text.substr(rPos, end - rPos);
    rPos = end + 1;
    return line;
}

bool IsPath(std::string_view path)
{
    return !path.empty() && path.front() == '/' && path.find_first_of(std::string_view("\n\0", 2)) == path.npos;
}

// Written and read the same whatever the locale: a window reads it after Qt has set the user's,
// a headless run before.
double ReadRatio(std::string_view text)
{
    double value = 0;
    const std::from_chars_result parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    const bool bNumber = !text.empty() && parsed.ec == std::errc() && parsed.ptr == text.data() + text.size();
    return bNumber && IsCellRatio(value) ? value : 0;
}

}  // namespace

bool IsCellRatio(double ratio)
{
    return std::isfinite(ratio) && ratio >= 0.5 && ratio <= 4;
}

// After the header, the measuring libraries' line, then each style's line "IDENTITY|RATIO|PATH";
// the path comes last, so it may hold any character but a line feed.
std::optional<Contents> Parse(std::string_view text, std::string_view header)
{
    if (text.size() > kMaxSize)
        return std::nullopt;
    std::size_t pos = 0;
    const std::optional<std::string_view> first = NextLine(text, pos);
    if (!first || *first != header)
        return std::nullopt;
    const std::optional<std::string_view> libraries = NextLine(text, pos);
    if (!libraries)
        return std::nullopt;
    Contents contents;
    contents.libraries = *libraries;
    for (Face& rFace : contents.faces) {
        const std::optional<std::string_view> line = NextLine(text, pos);
        if (!line)
            return std::nullopt;
        const std::size_t bar = line->find('|');
        const std::size_t second = bar == std::string_view::npos ? bar : line->find('|', bar + 1);
        if (second == std::string_view::npos)
            return std::nullopt;
        const std::string_view path = line->substr(second + 1);
        if (bar == 0 || !IsPath(path))
            return std::nullopt;
        rFace.identity = line->substr(0, bar);
        rFace.cellRatio = ReadRatio(line->substr(bar + 1, second - bar - 1));
        rFace.path = path;
    }
    // Anything after the last style is not the writer's.
    if (pos != text.size())
        return std::nullopt;
    return contents;
}

std::string Format(std::string_view header, const Contents& contents)
{
    if (contents.libraries.find('\n') != std::string::npos)
        return {};
    std::string text = std::string(header) + "\n" + contents.libraries + "\n";
    for (const Face& face : contents.faces) {
        if (!IsPath(face.path) || face.identity.empty() || face.identity.find_first_of("|\n") != std::string::npos)
            return {};
        // The shortest form that reads back as the same number.
        char ratio[32];
        const double value = IsCellRatio(face.cellRatio) ? face.cellRatio : 0;
        const std::to_chars_result written = std::to_chars(ratio, ratio + sizeof ratio, value);
        if (written.ec != std::errc())
            return {};
        text += face.identity + "|" + std::string(ratio, written.ptr) + "|" + face.path + "\n";
    }
    return text.size() <= kMaxSize ? text : std::string();
}

}  // namespace font_cache
