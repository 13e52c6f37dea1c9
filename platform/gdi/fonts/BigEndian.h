// Big-endian reads of a face file's numbers (private to the fonts folder) that give 0 past the
// end, so that a short table reads as zeros and never outside the bytes; callers check lengths
// where a zero would mislead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace big_endian {

inline std::uint32_t U8(std::string_view bytes, std::size_t at)
{
    return at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0u;
}

inline std::uint32_t U16(std::string_view bytes, std::size_t at)
{
    return (U8(bytes, at) << 8) | U8(bytes, at + 1);
}

inline int I16(std::string_view bytes, std::size_t at)
{
    const std::uint32_t value = U16(bytes, at);
    return value >= 0x8000u ? static_cast<int>(value) - 0x10000 : static_cast<int>(value);
}

inline std::uint32_t U32(std::string_view bytes, std::size_t at)
{
    return (U16(bytes, at) << 16) | U16(bytes, at + 2);
}

}  // namespace big_endian
