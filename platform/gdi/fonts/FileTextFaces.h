// Text faces worked out from the fallback faces' own files (private to the framework), for a
// process that draws with those faces alone, as a headless export does: the answers the font
// engine gives there, from the same tables it reads, without starting it. A font it cannot
// answer for is a miss, after which the document written is not to be used: a face name that is
// the fallback family itself, a width of its own, a weight not its file's, or a style whose file
// is unknown or is of another family.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "FaceTables.h"
#include "TextFace.h"

// fontconfig crashes when memory runs out while it reads its configuration, which it may have to
// when the faces' files are not known yet; an export with less room than this is left to the GUI
// layer, which needs more and says so in one line.
inline constexpr std::size_t kFaceLookupRoomBytes = std::size_t{8} << 20;

class FileTextFaces final : public TextFaces {
public:
    ResolvedFace Resolve(const DeviceFont& font) override;
    // Advances need the glyphs: always a miss.
    double Advance(const DeviceFont& font, std::string_view text) override;

    bool Missed() const { return m_bMissed; }

private:
    // Each style's tables, read when first asked for.
    std::array<std::optional<std::optional<face_tables::Heights>>, 4> m_styles;
    bool m_bMissed = false;
};
