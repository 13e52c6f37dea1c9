// What a scalable face's own tables say about its height and name (private to the framework):
// the few fields the window's font engine takes a face's ascent and descent from, so that a
// writer that needs no glyph at all can place text without starting that engine. The file is
// read as untrusted input: a table out of bounds or a field no face can have is no answer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace face_tables {

struct Heights {
    int unitsPerEm = 0;
    // Above and below the baseline in font units, the descent positive, from the table the
    // font engine takes them from: the typographic metrics when the face asks for them
    // (OS/2 USE_TYPO_METRICS), else the Windows metrics, else, without an OS/2 table, the
    // horizontal header's.
    int ascender = 0;
    int descender = 0;
    // The family name as the face's naming table gives it for English, in UTF-8; empty when
    // it has none in a form this reader knows.
    std::string family;
};

// The heights of the face that begins the bytes, a TrueType or OpenType file.
std::optional<Heights> Parse(std::string_view file);
// The same, of a face file on disk, read through a mapping of it so that only its tables are
// read in.
std::optional<Heights> Read(const std::string& path);

// The ascent or descent in pixels at an em of pixelSize pixels, in the font engine's steps of
// 1/64 pixel.
double ScaledHeight(int units, int unitsPerEm, int pixelSize);

}  // namespace face_tables
