// Tool bar 128 in the framework's tool-bar format: little-endian 16-bit words, 32 bytes.
#include "ResourceTables.h"

#include <array>
#include <cstdint>

#include "AfxRes.h"
#include "resource.h"

namespace {

// The fourth word must equal the number of words that follow it. Separators count as items too:
// nine buttons and three separators make 12.
constexpr WORD kToolbarWords[] = {
    1,   // format version
    16,  // button image width
    15,  // button image height
    12,  // items
    ID_FILE_NEW,
    ID_FILE_OPEN,
    ID_FILE_SAVE,
    ID_SEPARATOR,
    ID_EDIT_CUT,
    ID_EDIT_COPY,
    ID_EDIT_PASTE,
    ID_SEPARATOR,
    ID_FILE_PRINT,
    ID_SEPARATOR,
    ID_WSP,
    ID_APP_ABOUT,
};

constexpr std::size_t kWordCount = sizeof kToolbarWords / sizeof kToolbarWords[0];

// Splits the words at compile time, low byte first whatever the byte order of the machine.
constexpr std::array<std::uint8_t, 2 * kWordCount> LittleEndian()
{
    std::array<std::uint8_t, 2 * kWordCount> bytes{};
    for (std::size_t i = 0; i < kWordCount; ++i) {
        // ID_WSP is 32771, or 0x8003: as word 14 it gives byte 28 the value 0x03 and byte 29 the
        // value 0x80.
        bytes[2 * i] = static_cast<std::uint8_t>(kToolbarWords[i] & 0xFFu);
        bytes[2 * i + 1] = static_cast<std::uint8_t>(kToolbarWords[i] >> 8);
    }
    return bytes;
}

constexpr std::array<std::uint8_t, 2 * kWordCount> kToolbarRecord = LittleEndian();
// Adding or removing an item stops the build here, a reminder that the item count above must
// change too.
static_assert(kToolbarRecord.size() == 32);

constexpr BinaryResource kToolbars[] = {
    {IDR_MAINFRAME, LANG_ENGLISH_US, kToolbarRecord},
};

}  // namespace

std::span<const BinaryResource> SinelogToolbars()
{
    return kToolbars;
}
