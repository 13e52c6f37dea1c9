// The tool-bar record on damaged bytes: either refused, or a version-1 record whose items
// are exactly the words its count announces.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "ToolBarRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<ToolBarRecord> record = ParseToolBarRecord(std::span<const std::uint8_t>(data, size));
    if (!record)
        return 0;
    const std::size_t count = data[6] | (data[7] << 8);
    if (record->version != 1 || record->imageWidth == 0 || record->imageHeight == 0 || record->items.size() != count ||
        size < 8 + 2 * count)
        std::abort();
    for (std::size_t i = 0; i < count; ++i) {
        if (record->items[i] != static_cast<UINT>(data[8 + 2 * i] | (data[9 + 2 * i] << 8)))
            std::abort();
    }
    if (record->ButtonCount() < 0 || static_cast<std::size_t>(record->ButtonCount()) > count)
        std::abort();
    return 0;
}
