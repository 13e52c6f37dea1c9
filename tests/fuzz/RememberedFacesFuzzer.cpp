// The remembered faces' text on any bytes: it never faults, names at least one file, every file
// by an absolute path, every face with a positive size and cell, and what it reads is written and
// read again to the same contents.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "RememberedFaces.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<remembered_faces::Contents> contents = remembered_faces::Parse(text);
    if (!contents)
        return 0;
    if (contents->files.empty())
        std::abort();
    for (const std::string& file : contents->files) {
        const std::size_t bar = file.find('|');
        if (bar == std::string::npos || bar + 1 >= file.size() || file[bar + 1] != '/')
            std::abort();
    }
    for (const auto& [key, face] : contents->faces) {
        if (face.pixelSize <= 0 || !(face.cellHeight > 0) || face.family.empty())
            std::abort();
    }
    const std::string written = remembered_faces::Format(*contents);
    if (written.empty())
        return 0;
    const std::optional<remembered_faces::Contents> again = remembered_faces::Parse(written);
    if (!again || again->files != contents->files || again->faces != contents->faces)
        std::abort();
    return 0;
}
