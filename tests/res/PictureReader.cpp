/*
 * Decodes uncompressed 4-bit and 24-bit bitmaps into top-down RGB pixels, reading each field from
 * raw bytes. DecodeBmpFile and DecodeIconImage each work out where the colour bits start and how
 * tall the picture is, then share DecodeDib for header, palette and pixels. The icon path
 * afterwards adds the transparency mask that follows the colour rows. Malformed input is reported
 * as a failure of the running test, and what has been decoded so far, possibly nothing, is
 * returned.
 */
#include "PictureReader.h"

#include <gtest/gtest.h>

// The position is the palette index, so the order matters: index 9 is pure red and index 15 is
// white.
const Rgb kStandard16Colours[16] = {
    {0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128}, {128, 0, 128},
    {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0}, {255, 255, 0},
    {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
};

// Reads the low byte first, so 0x10 0x20 gives 0x2010. A read past the end fails the test and
// yields 0.
std::uint16_t Read16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    if (at + 2 > bytes.size()) {
        ADD_FAILURE() << "read past the end at " << at;
        return 0;
    }
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// The low word comes first, and each half is bounds-checked by Read16 on its own.
std::uint32_t Read32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(Read16(bytes, at)) | (static_cast<std::uint32_t>(Read16(bytes, at + 2)) << 16);
}

namespace {

std::size_t RowBytes(int width, int bits)
{
    // Rounds the row up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32
    // is 4 units, so 16 bytes.
    return ((static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32) * 4;
}

InfoHeader ReadInfoHeader(std::span<const std::uint8_t> dib)
{
    InfoHeader h{};
    h.size = Read32(dib, 0);
    h.width = static_cast<std::int32_t>(Read32(dib, 4));
    h.height = static_cast<std::int32_t>(Read32(dib, 8));
    h.planes = Read16(dib, 12);
    h.bitCount = Read16(dib, 14);
    h.compression = Read32(dib, 16);
    h.imageSize = Read32(dib, 20);
    // The jump from 20 to 32 passes over the two resolution fields, which no test needs.
    h.coloursUsed = Read32(dib, 32);
    return h;
}

// Decodes height rows of colour bits starting at bits, bottom-up.
void DecodeColourBits(DecodedDib& dib, std::span<const std::uint8_t> bits)
{
    const int bitCount = dib.header.bitCount;
    const std::size_t rowBytes = RowBytes(dib.width, bitCount);
    // With too few bytes, pixels and indices stay empty, so no partial picture is returned.
    if (bits.size() < rowBytes * static_cast<std::size_t>(dib.height)) {
        ADD_FAILURE() << "pixel data too short";
        return;
    }
    dib.pixels.resize(static_cast<std::size_t>(dib.width * dib.height));
    if (bitCount == 4)
        dib.indices.resize(dib.pixels.size());
    for (int y = 0; y < dib.height; ++y) {
        // The last stored row is the top of the picture, so y = 0 in a 32-row image reads row 31.
        const std::size_t row = static_cast<std::size_t>(dib.height - 1 - y) * rowBytes;
        for (int x = 0; x < dib.width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y * dib.width + x);
            if (bitCount == 4) {
                // Each byte holds two pixels with the left one in the high half: 0x9F gives index
                // 9, then 15.
                const std::uint8_t pair = bits[row + static_cast<std::size_t>(x / 2)];
                const int index = x % 2 == 0 ? pair >> 4 : pair & 0x0F;
                dib.indices[at] = index;
                dib.pixels[at] = dib.palette.at(static_cast<std::size_t>(index));
            } else {
                const std::size_t p = row + static_cast<std::size_t>(x) * 3;
                // File order is blue, green, red, so the bytes are swapped into Rgb order.
                dib.pixels[at] = {bits[p + 2], bits[p + 1], bits[p]};
            }
        }
    }
}

// Height and bits are passed in because an icon's header height covers two bitmaps, and the two
// file kinds find their colour bits differently.
DecodedDib DecodeDib(std::span<const std::uint8_t> dib, int height, std::span<const std::uint8_t> bits)
{
    DecodedDib out;
    out.header = ReadInfoHeader(dib);
    out.width = out.header.width;
    out.height = height;
    EXPECT_EQ(out.header.size, 40u);
    EXPECT_TRUE(out.header.bitCount == 4 || out.header.bitCount == 24) << out.header.bitCount;
    if (out.header.bitCount == 4) {
        for (std::size_t i = 0; i < 16; ++i) {
            const std::size_t at = 40 + 4 * i;
            // Palette entries take 4 bytes, blue first; the fourth is not a colour and is dropped.
            out.palette.push_back({dib[at + 2], dib[at + 1], dib[at]});
        }
    }
    DecodeColourBits(out, bits);
    return out;
}

}  // namespace

DecodedDib DecodeBmpFile(std::span<const std::uint8_t> file)
{
    // 54 bytes are the 14-byte file header plus the 40-byte info header, the least the reads below
    // need.
    if (file.size() < 54 || file[0] != 'B' || file[1] != 'M') {
        ADD_FAILURE() << "not a BMP file";
        return {};
    }
    const std::uint32_t bitsOffset = Read32(file, 10);
    const std::span<const std::uint8_t> dib = file.subspan(14);
    const int height = static_cast<std::int32_t>(Read32(dib, 8));
    // A negative height marks rows stored top-down, which the bottom-up decoder would turn upside
    // down.
    if (bitsOffset > file.size() || height <= 0) {
        ADD_FAILURE() << "bad offset or top-down rows";
        return {};
    }
    return DecodeDib(dib, height, file.subspan(bitsOffset));
}

DecodedDib DecodeIconImage(std::span<const std::uint8_t> image)
{
    const int width = static_cast<std::int32_t>(Read32(image, 4));
    const int height = static_cast<std::int32_t>(Read32(image, 8)) / 2;
    const std::size_t colourStart = 40 + 16 * 4;
    DecodedDib out = DecodeDib(image, height, image.subspan(colourStart));
    // For a 32-pixel icon the mask starts at 104 + 16 * 32 = 616 and takes 4 * 32 bytes, 744 in
    // all.
    const std::size_t maskStart = colourStart + RowBytes(width, 4) * static_cast<std::size_t>(height);
    const std::size_t maskRow = RowBytes(width, 1);
    if (image.size() != maskStart + maskRow * static_cast<std::size_t>(height)) {
        ADD_FAILURE() << "icon image is " << image.size() << " bytes, not XOR + AND";
        return out;
    }
    out.transparent.resize(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        const std::size_t row = maskStart + static_cast<std::size_t>(height - 1 - y) * maskRow;
        // The leftmost pixel is the highest bit: x = 10 reads bit 5 of the row's second byte. A
        // set bit means transparent.
        for (int x = 0; x < width; ++x)
            out.transparent[static_cast<std::size_t>(y * width + x)] =
                (image[row + static_cast<std::size_t>(x / 8)] >> (7 - x % 8)) & 1;
    }
    return out;
}
