// The faces a vector export's fonts resolved to, remembered in a small cache file so that a later
// SVG export can write its text without starting the font engine at all (private to the
// framework). The font engine's side writes the file (FontFaces); a run without it reads it. An
// answer holds only while every file it came from (the faces' files, the engine's libraries, the
// module that asked) is the same file, by device, inode, size and modification time. The file is
// read as untrusted input.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TextFace.h"

namespace remembered_faces {

// The whole file is never larger; a larger one is not read.
inline constexpr std::size_t kMaxSize = 64 * 1024;

struct Contents {
    // The files the answers depend on, as "identity|path".
    std::vector<std::string> files;
    // By KeyOf.
    std::map<std::string, ResolvedFace> faces;
};

// The font as the engine's resolver tells fonts apart (with the fallback family), on one line;
// empty for a font that cannot be written so (a face name holding a line break or a bar).
std::string KeyOf(const DeviceFont& font);

std::string Format(const Contents& contents);
// Nothing when the text is not such a file.
std::optional<Contents> Parse(std::string_view text);

// Where the file is kept: "text-faces" in the program's folder under $XDG_CACHE_HOME (else
// ~/.cache); empty when neither is set.
std::string CachePath();
// The remembered faces when the file is there, whole, and every file they depend on unchanged.
std::optional<Contents> Read();
// Replaces the file; a failure changes nothing but the next run's speed.
void Write(const Contents& contents);

}  // namespace remembered_faces

// Text faces from remembered answers alone: a font not remembered, or any advance, is a miss,
// after which the document written is not to be used.
class RememberedTextFaces final : public TextFaces {
public:
    explicit RememberedTextFaces(std::map<std::string, ResolvedFace> faces);

    ResolvedFace Resolve(const DeviceFont& font) override;
    double Advance(const DeviceFont& font, std::string_view text) override;

    bool Missed() const { return m_bMissed; }

private:
    std::map<std::string, ResolvedFace> m_faces;
    bool m_bMissed = false;
};
