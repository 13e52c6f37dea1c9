/*
 * Builds picture files as byte vectors, appending each header field in little-endian order. The
 * BMP makers take pixels listed top row first, derive the height from the pixel count, let Headers
 * write the first 54 bytes and then append the rows. IconPicture reshapes such a BMP into an
 * icon's picture, and MakeIcoOf puts the directory in front of a list of pictures. Widths must be
 * above zero and divide the pixel count, since the height is a plain integer division.
 */
#include "TestBmp.h"

#include <algorithm>
#include <cstdlib>

namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    Put16(out, v & 0xFFFFu);
    Put16(out, v >> 16);
}

// Reads without a bounds check, so at + 3 must lie inside the vector. Assembling unsigned and
// converting last lets a top-down BMP's negative height come back negative.
std::int32_t Get32(const std::vector<std::uint8_t>& in, std::size_t at)
{
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(in[at]) | (static_cast<std::uint32_t>(in[at + 1]) << 8) |
        (static_cast<std::uint32_t>(in[at + 2]) << 16) | (static_cast<std::uint32_t>(in[at + 3]) << 24));
}

std::vector<std::uint8_t> Headers(int width, int height, int bits, int paletteSize, std::size_t imageBytes)
{
    std::vector<std::uint8_t> out{'B', 'M'};
    // Pixels start after the 14-byte file header, the 40-byte info header and four bytes per
    // palette colour: 54 without a palette, 74 with five colours.
    const std::uint32_t offBits = 14 + 40 + static_cast<std::uint32_t>(paletteSize) * 4;
    Put32(out, offBits + static_cast<std::uint32_t>(imageBytes));
    Put32(out, 0);
    Put32(out, offBits);
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(width));
    // A negative height wraps to its two's complement form, so -2 is stored as 0xFFFFFFFE, which
    // marks the rows as top-down.
    Put32(out, static_cast<std::uint32_t>(height));
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(bits));
    Put32(out, 0);
    Put32(out, static_cast<std::uint32_t>(imageBytes));
    Put32(out, 2835);
    Put32(out, 2835);
    // A short palette must state its length, as a reader takes zero at 4 bits to mean all 16
    // colours.
    Put32(out, static_cast<std::uint32_t>(paletteSize));
    Put32(out, 0);
    return out;
}

}  // namespace

namespace testbmp {

std::vector<std::uint8_t> Make24(int width, const std::vector<COLORREF>& pixels, bool topDown)
{
    const int height = static_cast<int>(pixels.size()) / width;
    // BMP rows fill whole groups of four bytes: width 2 needs 6 bytes and takes 8.
    const int stride = (width * 3 + 3) / 4 * 4;
    std::vector<std::uint8_t> out =
        Headers(width, topDown ? -height : height, 24, 0, static_cast<std::size_t>(stride * height));
    for (int row = 0; row < height; ++row) {
        const int y = topDown ? row : height - 1 - row;
        for (int x = 0; x < width; ++x) {
            const COLORREF c = pixels[static_cast<std::size_t>(y * width + x)];
            // BMP stores blue first, while a COLORREF keeps red in its low byte.
            out.push_back(GetBValue(c));
            out.push_back(GetGValue(c));
            out.push_back(GetRValue(c));
        }
        for (int pad = width * 3; pad < stride; ++pad) {
            out.push_back(0);
        }
    }
    return out;
}

std::vector<std::uint8_t> Make4(int width, const std::vector<int>& indexes, const std::vector<COLORREF>& palette)
{
    const int height = static_cast<int>(indexes.size()) / width;
    // Half a byte per pixel, rounded up to 32 bits: width 3 gives (12 + 31) / 32 * 4 = 4 bytes.
    const int stride = (width * 4 + 31) / 32 * 4;
    std::vector<std::uint8_t> out =
        Headers(width, height, 4, static_cast<int>(palette.size()), static_cast<std::size_t>(stride * height));
    for (const COLORREF c : palette) {
        out.push_back(GetBValue(c));
        out.push_back(GetGValue(c));
        out.push_back(GetRValue(c));
        out.push_back(0);
    }
    for (int row = 0; row < height; ++row) {
        const int y = height - 1 - row;
        std::vector<std::uint8_t> line(static_cast<std::size_t>(stride), 0);
        for (int x = 0; x < width; ++x) {
            const auto index = static_cast<std::uint8_t>(indexes[static_cast<std::size_t>(y * width + x)]);
            // The left pixel of a pair takes the high half, so 3, 4, 1 become 0x34, 0x10. Indexes
            // must stay within 0 to 15, or an odd column's value spills into its left neighbour.
            line[static_cast<std::size_t>(x / 2)] |= static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
        }
        out.insert(out.end(), line.begin(), line.end());
    }
    return out;
}

std::vector<std::uint8_t> Make32(int width, const std::vector<std::uint32_t>& pixels)
{
    const int height = static_cast<int>(pixels.size()) / width;
    std::vector<std::uint8_t> out = Headers(width, height, 32, 0, pixels.size() * 4);
    for (int row = 0; row < height; ++row) {
        const int y = height - 1 - row;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t argb = pixels[static_cast<std::size_t>(y * width + x)];
            // Low byte first gives blue, green, red, alpha; four bytes per pixel leave no padding
            // to add.
            Put32(out, argb);
        }
    }
    return out;
}

std::vector<std::uint8_t> IconPicture(const std::vector<std::uint8_t>& bmp, const std::vector<bool>& transparent)
{
    // With the file header gone, offsets count from the info header: width at 4, height at 8.
    std::vector<std::uint8_t> image(bmp.begin() + 14, bmp.end());
    const int width = Get32(image, 4);
    const int storedHeight = Get32(image, 8);
    const bool topDown = storedHeight < 0;
    const int height = topDown ? -storedHeight : storedHeight;
    std::vector<std::uint8_t> doubled;
    // Doubling the signed value keeps the row order: -16 becomes -32. An icon's height counts the
    // colour rows and the mask rows together.
    Put32(doubled, static_cast<std::uint32_t>(2 * storedHeight));
    std::copy(doubled.begin(), doubled.end(), image.begin() + 8);
    const std::size_t maskStride = static_cast<std::size_t>((width + 31) / 32 * 4);
    for (int row = 0; row < height; ++row) {
        const int y = topDown ? row : height - 1 - row;
        std::vector<std::uint8_t> line(maskStride, 0);
        // An empty list leaves the line zero, which is opaque; otherwise it needs an entry for
        // each pixel.
        for (int x = 0; x < width && !transparent.empty(); ++x) {
            // The leftmost pixel is the top bit, so x = 10 sets 0x20 in byte 1.
            if (transparent[static_cast<std::size_t>(y * width + x)])
                line[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
        }
        image.insert(image.end(), line.begin(), line.end());
    }
    return image;
}

std::vector<std::uint8_t> PngPicture()
{
    // The signature, then an IHDR chunk for a 16 x 16 picture.
    return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
            0,    0,   0,   16,  0,    0,    0,    16,   8, 6, 0, 0,  0,   0,   0,   0};
}

std::vector<std::uint8_t> MakeIcoOf(const std::vector<std::vector<std::uint8_t>>& pictures)
{
    std::vector<std::uint8_t> out;
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(pictures.size()));
    // The first picture follows the 6-byte header and one 16-byte entry per picture: at 38 for
    // two.
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(pictures.size());
    for (const auto& picture : pictures) {
        // The directory's own size and depth of a bitmap picture; readers go by its header.
        const bool bitmap = picture.size() >= 16 && picture[0] == 40;
        // A width of 256 wraps to 0, which is how an icon directory writes 256; a picture that is
        // no bitmap gets 0 too.
        out.push_back(bitmap ? static_cast<std::uint8_t>(Get32(picture, 4)) : 0);
        // Halved to undo IconPicture's doubling, with abs for top-down pictures.
        out.push_back(bitmap ? static_cast<std::uint8_t>(std::abs(Get32(picture, 8)) / 2) : 0);
        out.push_back(0);
        out.push_back(0);
        Put16(out, 1);
        Put16(out, bitmap ? picture[14] : 32);
        Put32(out, static_cast<std::uint32_t>(picture.size()));
        Put32(out, offset);
        offset += static_cast<std::uint32_t>(picture.size());
    }
    // Must follow the order of the entries, as the offsets were summed in it.
    for (const auto& picture : pictures)
        out.insert(out.end(), picture.begin(), picture.end());
    return out;
}

std::vector<std::uint8_t> MakeIco(const std::vector<int>& sizes, COLORREF colour)
{
    std::vector<std::vector<std::uint8_t>> pictures;
    for (const int size : sizes)
        pictures.push_back(
            IconPicture(Make24(size, std::vector<COLORREF>(static_cast<std::size_t>(size * size), colour))));
    return MakeIcoOf(pictures);
}

}  // namespace testbmp
