// Reading of device-independent bitmaps, as BMP files and icon files hold them (private).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct DecodedDib {
    int width = 0;
    int height = 0;
    // Row-major, top row first, each 0xAARRGGBB; opaque except 32-bit pixels read with their alpha.
    std::vector<std::uint32_t> pixels;
    // Where the pixel rows end: an icon's transparency mask follows them.
    std::size_t pixelsEnd = 0;
    // As the header says, wherever its kind keeps them: an icon's mask is read by both.
    int bitCount = 0;
    bool bTopDown = false;
};

struct DibLayout {
    // Where the bitmap's header starts.
    std::size_t headerAt = 0;
    // Where its pixel rows start; right after the header and the palette when not given.
    std::optional<std::size_t> pixelsAt;
    // The header's height counts an icon's colour rows and its mask rows together.
    bool bIconHeight = false;
    // 32-bit pixels keep the alpha of their fourth byte.
    bool bKeepAlpha = false;
};

// Uncompressed 1-, 4-, 8-, 24- and 32-bit bitmaps with the core or a Windows 3 (or later) header;
// nothing when the bytes are malformed, cut short or larger than a sane picture.
std::optional<DecodedDib> DecodeDib(std::span<const std::uint8_t> bytes, const DibLayout& layout);

// Little-endian reads that fail rather than run past the end.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::optional<std::uint32_t> U16(std::size_t at) const;
    std::optional<std::uint32_t> U32(std::size_t at) const;
    std::optional<std::int32_t> I32(std::size_t at) const;
    bool Has(std::size_t at, std::size_t count) const { return at <= m_bytes.size() && count <= m_bytes.size() - at; }
    std::uint8_t operator[](std::size_t at) const { return m_bytes[at]; }

private:
    std::span<const std::uint8_t> m_bytes;
};
