/*
 * Decodes a tool-bar record made of little-endian 16-bit words: a four-word header, then one id
 * per item.
 */
#include "ToolBarRecord.h"

#include <algorithm>

namespace {

// The caller checks the length first; bytes 0x34 0x12 give 0x1234.
WORD WordAt(std::span<const std::uint8_t> bytes, std::size_t index)
{
    return static_cast<WORD>(bytes[2 * index] | (bytes[2 * index + 1] << 8));
}

}  // namespace

int ToolBarRecord::ButtonCount() const
{
    // A zero id keeps its place in items but is no button: 5, 0, 7 count as two.
    return static_cast<int>(std::count_if(items.begin(), items.end(), [](UINT id) { return id != 0; }));
}

std::optional<ToolBarRecord> ParseToolBarRecord(std::span<const std::uint8_t> bytes)
{
    constexpr std::size_t kHeaderWords = 4;
    if (bytes.size() < 2 * kHeaderWords)
        return std::nullopt;
    ToolBarRecord record;
    record.version = WordAt(bytes, 0);
    record.imageWidth = WordAt(bytes, 1);
    record.imageHeight = WordAt(bytes, 2);
    const std::size_t count = WordAt(bytes, 3);
    if (record.version != 1 || record.imageWidth == 0 || record.imageHeight == 0)
        return std::nullopt;
    // The count comes from the data, so it is checked before any item is read: three items need 2
    // * (4 + 3) = 14 bytes, and extra bytes are ignored.
    if (bytes.size() < 2 * (kHeaderWords + count))
        return std::nullopt;
    record.items.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        record.items.push_back(WordAt(bytes, kHeaderWords + i));
    return record;
}
