#include "TestBmp.h"

#include <algorithm>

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

std::vector<std::uint8_t> Headers(int width, int height, int bits, int paletteSize, std::size_t imageBytes)
{
    std::vector<std::uint8_t> out{'B', 'M'};
    const std::uint32_t offBits = 14 + 40 + static_cast<std::uint32_t>(paletteSize) * 4;
    Put32(out, offBits + static_cast<std::uint32_t>(imageBytes));
    Put32(out, 0);
    Put32(out, offBits);
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height));
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(bits));
    Put32(out, 0);
    Put32(out, static_cast<std::uint32_t>(imageBytes));
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, static_cast<std::uint32_t>(paletteSize));
    Put32(out, 0);
    return out;
}

}  // namespace

namespace testbmp {

std::vector<std::uint8_t> Make24(int width, const std::vector<COLORREF>& pixels, bool topDown)
{
    const int height = static_cast<int>(pixels.size()) / width;
    const int stride = (width * 3 + 3) / 4 * 4;
    std::vector<std::uint8_t> out =
        Headers(width, topDown ? -height : height, 24, 0, static_cast<std::size_t>(stride * height));
    for (int row = 0; row < height; ++row) {
        const int y = topDown ? row : height - 1 - row;
        for (int x = 0; x < width; ++x) {
            const COLORREF c = pixels[static_cast<std::size_t>(y * width + x)];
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
            line[static_cast<std::size_t>(x / 2)] |= static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
        }
        out.insert(out.end(), line.begin(), line.end());
    }
    return out;
}

std::vector<std::uint8_t> MakeIco(const std::vector<int>& sizes, COLORREF colour)
{
    // Each image is a BMP without its file header, twice as high for the AND mask below it.
    std::vector<std::vector<std::uint8_t>> images;
    for (const int size : sizes) {
        std::vector<std::uint8_t> image =
            Make24(size, std::vector<COLORREF>(static_cast<std::size_t>(size * size), colour));
        image.erase(image.begin(), image.begin() + 14);
        std::vector<std::uint8_t> height;
        Put32(height, static_cast<std::uint32_t>(2 * size));
        std::copy(height.begin(), height.end(), image.begin() + 8);
        const std::size_t maskStride = static_cast<std::size_t>((size + 31) / 32 * 4);
        image.resize(image.size() + maskStride * static_cast<std::size_t>(size), 0);
        images.push_back(std::move(image));
    }
    std::vector<std::uint8_t> out;
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(sizes.size()));
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        out.push_back(static_cast<std::uint8_t>(sizes[i]));
        out.push_back(static_cast<std::uint8_t>(sizes[i]));
        out.push_back(0);
        out.push_back(0);
        Put16(out, 1);
        Put16(out, 24);
        Put32(out, static_cast<std::uint32_t>(images[i].size()));
        Put32(out, offset);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const auto& image : images)
        out.insert(out.end(), image.begin(), image.end());
    return out;
}

}  // namespace testbmp
