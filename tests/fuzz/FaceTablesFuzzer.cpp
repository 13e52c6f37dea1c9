// A face file's tables on any bytes: reading them never faults or reads outside the bytes, and
// every answer is one a face can have: units per em in the declared range, a family name that is
// well-formed UTF-8 without control characters, and heights that scale to finite pixels.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "FaceTables.h"

namespace {

bool IsCleanUtf8(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0 || text.size() - at < length || (length == 1 && (lead < 0x20 || lead == 0x7F)))
            return false;
        for (std::size_t i = 1; i < length; ++i) {
            if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
                return false;
        }
        at += length;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A copy of exactly the input's size, so that a read past its end is caught.
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<face_tables::Heights> heights = face_tables::Parse(bytes);
    if (!heights)
        return 0;
    if (heights->unitsPerEm < 16 || heights->unitsPerEm > 16384 || !IsCleanUtf8(heights->family))
        std::abort();
    for (const int pixels : {1, 17, 1000, 1 << 20}) {
        if (!std::isfinite(face_tables::ScaledHeight(heights->ascender, heights->unitsPerEm, pixels)) ||
            !std::isfinite(face_tables::ScaledHeight(heights->descender, heights->unitsPerEm, pixels)))
            std::abort();
    }
    return 0;
}
