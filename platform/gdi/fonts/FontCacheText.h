// The text of the font-file cache (private to the framework). The file lies in the user's cache
// folder, where anything may be put, so it is read like any untrusted input: a text that is not
// exactly what the writer makes is no cache at all, and a cell ratio no real face can have is
// read as unknown, so that the face is measured again.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace font_cache {

// Regular, italic, bold, bold italic: index (bold ? 2 : 0) + (italic ? 1 : 0).
inline constexpr int kStyles = 4;
// Longer than any cache the writer makes: four paths at the system's length limit and their
// identities fit in it with room to spare. A longer file is damaged and is not read.
inline constexpr std::size_t kMaxSize = 32 * 1024;

// One style's face as the cache remembers it.
struct Face {
    std::string identity;  // device, inode, size and modification time of the file, as written
    double cellRatio = 0;  // cell height per pixel of em size; 0 when not known
    std::string path;      // an absolute path
};

struct Contents {
    std::string libraries;  // the measuring libraries' identities the ratios were measured under
    std::array<Face, kStyles> faces;
};

// Whether a cell height per pixel of em size is one a real face can have: ascent plus descent
// lie between half an em and four, whatever the design.
bool IsCellRatio(double ratio);

// The contents of a cache text whose first line is header; nothing when the text is longer than
// kMaxSize or is not in the writer's form. A ratio that is not a number or not a cell ratio is
// read as 0.
std::optional<Contents> Parse(std::string_view text, std::string_view header);

// The text that Parse reads back as contents, a ratio that is not a cell ratio written as 0;
// empty when a path is not absolute or holds a line feed or a NUL, an identity is empty or holds
// a bar or a line feed, or the text would be longer than kMaxSize.
std::string Format(std::string_view header, const Contents& contents);

}  // namespace font_cache
