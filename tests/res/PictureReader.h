// Reads the BMP and ICO file images the resources embed, field by field, as a test sees them.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

struct Rgb {
    std::uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

struct InfoHeader {
    std::uint32_t size;
    std::int32_t width;
    std::int32_t height;
    std::uint16_t planes;
    std::uint16_t bitCount;
    std::uint32_t compression;
    std::uint32_t imageSize;
    std::uint32_t coloursUsed;
};

// A decoded device-independent bitmap: pixels top-down, palette indices kept for 4-bit images.
struct DecodedDib {
    InfoHeader header{};
    std::vector<Rgb> palette;
    int width = 0;
    int height = 0;
    std::vector<int> indices;  // 4-bit images only
    std::vector<Rgb> pixels;
    std::vector<bool> transparent;  // icons only: the AND mask

    Rgb Pixel(int x, int y) const { return pixels.at(static_cast<std::size_t>(y * width + x)); }
    int Index(int x, int y) const { return indices.at(static_cast<std::size_t>(y * width + x)); }
};

std::uint16_t Read16(std::span<const std::uint8_t> bytes, std::size_t at);
std::uint32_t Read32(std::span<const std::uint8_t> bytes, std::size_t at);

// A whole BMP file (BITMAPFILEHEADER, then the DIB); a malformed file fails the calling test.
DecodedDib DecodeBmpFile(std::span<const std::uint8_t> file);

// One image of an ICO file, starting at its BITMAPINFOHEADER; the header height counts both bitmaps.
DecodedDib DecodeIconImage(std::span<const std::uint8_t> image);

extern const Rgb kStandard16Colours[16];
