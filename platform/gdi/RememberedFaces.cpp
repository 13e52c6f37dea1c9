/*
 * Keeps resolved text faces in a small text cache, along with the identities of the files they
 * depend on. Write formats and stores them; Read parses strictly and returns nothing if a file's
 * identity no longer matches. RememberedTextFaces answers from such a map under KeyOf's keys and
 * flags whatever it cannot answer, so its results count only while nothing was missed.
 */
#include "RememberedFaces.h"

#include <charconv>
#include <cstdlib>

#include "CacheFile.h"
#include "CFont.h"

namespace {

constexpr std::string_view kHeader = "text faces 1";
constexpr std::string_view kFile = "file ";
constexpr std::string_view kFace = "face ";

// Empty parts are kept: "a||b" gives three, and an empty text gives one. The parts are views into
// text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (std::size_t at = 0;;) {
        const std::size_t next = text.find(separator, at);
        parts.push_back(text.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
        if (next == std::string_view::npos)
            return parts;
        at = next + 1;
    }
}

// The whole text must be the number: "12x" is refused, though rValue is already 12 by then, so
// callers must drop the value on false.
bool ReadInt(std::string_view text, int& rValue)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rValue);
    return error == std::errc() && end == text.data() + text.size();
}

bool ReadFlag(std::string_view text, bool& rValue)
{
    if (text != "0" && text != "1")
        return false;
    rValue = text == "1";
    return true;
}

bool ReadCell(std::string_view text, double& rValue)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rValue);
    // A cell is a few to a few thousand pixels; anything else is no answer the engine gave.
    return error == std::errc() && end == text.data() + text.size() && rValue > 0 && rValue < 1e6;
}

std::string CellText(double value)
{
    char buffer[32];
    // The shortest text that reads back to the same double, in every locale.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // ReadCell refuses "0", so a value that could not be written makes Parse reject the file.
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

}  // namespace

namespace remembered_faces {

// The fallback family is part of the key because it can change the face chosen. Weight 700,
// italic, height -12 and width 0 give "name|fallback|-12|0|700|100". An empty key means the font
// cannot be remembered.
std::string KeyOf(const DeviceFont& font)
{
    if (!font.params)
        return {};
    const FontParameters& params = *font.params;
    const std::string fallback = CFont::GetFallbackFamily();
    // A "|" in a name could make two fonts share a key, and Parse cuts an entry at its first "=>".
    for (const std::string* text : {&params.faceName, &fallback}) {
        if (text->find_first_of("|\r\n") != std::string::npos || text->find("=>") != std::string::npos)
            return {};
    }
    return params.faceName + "|" + fallback + "|" + std::to_string(font.height) + "|" + std::to_string(font.width) + "|" +
           std::to_string(params.weight) + "|" + (params.italic ? "1" : "0") + (params.underline ? "1" : "0") +
           (params.strikeOut ? "1" : "0");
}

// All or nothing: one name that would break the line format, or a text over kMaxSize, gives an
// empty string, which Write does not store.
std::string Format(const Contents& contents)
{
    std::string text(kHeader);
    text += '\n';
    for (const std::string& file : contents.files) {
        if (file.find_first_of("\r\n") != std::string::npos)
            return {};
        text.append(kFile).append(file).append("\n");
    }
    for (const auto& [key, face] : contents.faces) {
        if (key.find_first_of("\r\n") != std::string::npos || face.family.find_first_of("|\r\n") != std::string::npos)
            return {};
        text.append(kFace).append(key).append("=>");
        text.append(face.family).append("|");
        // Parse reads these seven by position as fields 1 to 7, between the family and the cell
        // height, so both must change together.
        for (const int value : {face.pixelSize, face.weight, static_cast<int>(face.italic),
                                static_cast<int>(face.underline), static_cast<int>(face.strikeOut), face.stretch,
                                face.baseline})
            text.append(std::to_string(value)).append("|");
        text.append(CellText(face.cellHeight)).append("\n");
    }
    return text.size() <= kMaxSize ? text : std::string();
}

std::optional<Contents> Parse(std::string_view text)
{
    // A file cut off in the middle of a line lacks the last line break and is refused here.
    if (text.empty() || text.back() != '\n')
        return std::nullopt;
    // Otherwise Split would end with an empty line, which is neither a file nor a face.
    text.remove_suffix(1);
    const std::vector<std::string_view> lines = Split(text, '\n');
    if (lines.empty() || lines[0] != kHeader)
        return std::nullopt;
    Contents contents;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (line.substr(0, kFile.size()) == kFile) {
            const std::string_view file = line.substr(kFile.size());
            const std::size_t bar = file.find('|');
            // A file line is an identity, a bar and an absolute path. Read relies on this check
            // when it splits the line at the same bar.
            if (bar == std::string_view::npos || bar + 1 >= file.size() || file[bar + 1] != '/')
                return std::nullopt;
            contents.files.emplace_back(file);
            continue;
        }
        if (line.substr(0, kFace.size()) != kFace)
            return std::nullopt;
        const std::string_view entry = line.substr(kFace.size());
        const std::size_t arrow = entry.find("=>");
        if (arrow == std::string_view::npos)
            return std::nullopt;
        const std::vector<std::string_view> fields = Split(entry.substr(arrow + 2), '|');
        ResolvedFace face;
        // One bad field rejects the whole file, not just this face.
        if (fields.size() != 9 || fields[0].empty() || !ReadInt(fields[1], face.pixelSize) || face.pixelSize <= 0 ||
            !ReadInt(fields[2], face.weight) || !ReadFlag(fields[3], face.italic) ||
            !ReadFlag(fields[4], face.underline) || !ReadFlag(fields[5], face.strikeOut) ||
            !ReadInt(fields[6], face.stretch) || !ReadInt(fields[7], face.baseline) ||
            !ReadCell(fields[8], face.cellHeight))
            return std::nullopt;
        face.family = std::string(fields[0]);
        // If a key comes twice, emplace keeps the first face.
        contents.faces.emplace(std::string(entry.substr(0, arrow)), std::move(face));
    }
    // Answers that depend on no file could never be told stale.
    if (contents.files.empty())
        return std::nullopt;
    return contents;
}

std::string CachePath()
{
    return AfxCacheFilePath("text-faces");
}

std::optional<Contents> Read()
{
    const std::string path = CachePath();
    if (path.empty())
        return std::nullopt;
    const std::optional<std::string> text = AfxReadCacheFile(path, remembered_faces::kMaxSize);
    std::optional<Contents> contents = text ? Parse(*text) : std::nullopt;
    if (!contents)
        return std::nullopt;
    for (const std::string& file : contents->files) {
        const std::size_t bar = file.find('|');
        // Faces do not record which file they came from, so one changed file discards them all.
        if (AfxFileIdentity(file.substr(bar + 1)) != file.substr(0, bar))
            return std::nullopt;
    }
    return contents;
}

void Write(const Contents& contents)
{
    const std::string path = CachePath();
    const std::string text = Format(contents);
    if (path.empty() || text.empty())
        return;
    AfxStoreCacheFile(path, text);
}

}  // namespace remembered_faces

RememberedTextFaces::RememberedTextFaces(std::map<std::string, ResolvedFace> faces) : m_faces(std::move(faces)) {}

// An unknown font gives a default face and sets the flag; nothing is looked up elsewhere.
ResolvedFace RememberedTextFaces::Resolve(const DeviceFont& font)
{
    const auto found = m_faces.find(remembered_faces::KeyOf(font));
    if (found == m_faces.end()) {
        m_bMissed = true;
        return {};
    }
    return found->second;
}

// Text widths are not in the cache, so asking for one is itself a miss and the 0 is no
// measurement.
double RememberedTextFaces::Advance(const DeviceFont&, std::string_view)
{
    m_bMissed = true;
    return 0;
}
