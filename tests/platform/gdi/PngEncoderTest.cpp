#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <QImage>

#include <ostream>

#include <gtest/gtest.h>
#include <zlib.h>

#include "PngEncoder.h"

namespace {

struct Picture {
    const char* name;
    int width;
    int height;
    int padding;  // extra words at the end of every row
};

void PrintTo(const Picture& p, std::ostream* os)
{
    *os << p.name;
}

// Flat, smoothly changing and noisy pictures, each pixel computable again for the comparison.
std::uint32_t PixelAt(const Picture& p, int x, int y)
{
    const std::string name = p.name;
    if (name == "solid") {
        return 0xFF3366CCu;
    }
    if (name == "noise_over_several_chunks") {
        // Incompressible, so the data spans several IDAT chunks.
        std::uint32_t h = static_cast<std::uint32_t>(x) * 0x9E3779B1u ^ static_cast<std::uint32_t>(y) * 0x85EBCA77u;
        h ^= h >> 15;
        h *= 0x2C1B3C6Du;
        return h ^ (h >> 12);
    }
    const auto r = static_cast<std::uint32_t>((x * 255) / (p.width > 1 ? p.width - 1 : 1));
    const auto g = static_cast<std::uint32_t>((y * 255) / (p.height > 1 ? p.height - 1 : 1));
    const auto b = static_cast<std::uint32_t>((x * 7 + y * 13) & 0xFF);
    // The top byte is alpha and must be dropped whatever it holds.
    return (static_cast<std::uint32_t>(x & 0xFF) << 24) | (r << 16) | (g << 8) | b;
}

std::string Encode(const std::vector<std::uint32_t>& words, const Picture& p)
{
    std::string file;
    const bool ok = EncodePng(reinterpret_cast<const unsigned char*>(words.data()), p.width, p.height,
                              static_cast<std::ptrdiff_t>(p.width + p.padding) * 4,
                              [&file](const unsigned char* data, std::size_t size) {
                                  file.append(reinterpret_cast<const char*>(data), size);
                                  return true;
                              });
    return ok ? file : std::string();
}

std::vector<std::uint32_t> Words(const Picture& p)
{
    const int rowWords = p.width + p.padding;
    std::vector<std::uint32_t> words(static_cast<std::size_t>(rowWords) * p.height, 0xDEADBEEFu);
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            words[static_cast<std::size_t>(y) * rowWords + x] = PixelAt(p, x, y);
        }
    }
    return words;
}

class PngEncoding : public ::testing::TestWithParam<Picture> {};

TEST_P(PngEncoding, DecodesToTheSamePixels)
{
    const Picture p = GetParam();
    const std::string file = Encode(Words(p), p);
    ASSERT_FALSE(file.empty());
    QImage decoded;
    ASSERT_TRUE(decoded.loadFromData(reinterpret_cast<const uchar*>(file.data()), static_cast<int>(file.size()), "PNG"));
    ASSERT_EQ(decoded.size(), QSize(p.width, p.height));
    // Colour type 2 (RGB) decodes without an alpha channel.
    EXPECT_FALSE(decoded.hasAlphaChannel());
    const QImage rgb = decoded.convertToFormat(QImage::Format_RGB32);
    int wrong = 0;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const QRgb expected = PixelAt(p, x, y) | 0xFF000000u;
            if (rgb.pixel(x, y) != expected && wrong++ < 5) {
                ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << rgb.pixel(x, y) << " instead of " << expected;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PngEncoding,
                         ::testing::Values(Picture{"solid", 64, 48, 0}, Picture{"gradient", 300, 200, 0},
                                           Picture{"one_pixel", 1, 1, 0}, Picture{"odd_width_padded_rows", 37, 11, 3},
                                           Picture{"noise_over_several_chunks", 301, 257, 0}),
                         [](const ::testing::TestParamInfo<Picture>& info) { return std::string(info.param.name); });

// Files a viewer or a comparison already holds stay as they are: at the window's size and below,
// the encoder writes the very bytes it always has (length and CRC-32 of its files with zlib 1.2.13).
TEST(PngEncoder, WritesTheSameBytesAsEverAtTheWindowsSize)
{
    struct Known {
        Picture picture;
        std::size_t size;
        unsigned long crc;
    };
    const Known known[] = {
        {{"gradient", 800, 600, 0}, 11706, 0xe02511b1},
        {{"noise_over_several_chunks", 800, 600, 0}, 1441355, 0xe5180362},
        {{"odd_width_padded_rows", 37, 11, 3}, 207, 0x3d86711b},
    };
    for (const Known& k : known) {
        const std::string file = Encode(Words(k.picture), k.picture);
        const auto* bytes = reinterpret_cast<const Bytef*>(file.data());
        EXPECT_EQ(file.size(), k.size) << k.picture.name;
        EXPECT_EQ(crc32(0L, bytes, static_cast<uInt>(file.size())), k.crc) << k.picture.name;
    }
}

TEST(PngEncoder, RefusesAnEmptySizeAndStopsWhenTheSinkFails)
{
    const std::uint32_t pixel = 0xFFFFFFFFu;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&pixel);
    int calls = 0;
    const PngSink accept = [&calls](const unsigned char*, std::size_t) { ++calls; return true; };
    EXPECT_FALSE(EncodePng(bytes, 0, 1, 4, accept));
    EXPECT_FALSE(EncodePng(bytes, 1, -1, 4, accept));
    EXPECT_EQ(calls, 0);
    const PngSink refuse = [&calls](const unsigned char*, std::size_t) { ++calls; return false; };
    EXPECT_FALSE(EncodePng(bytes, 1, 1, 4, refuse));
    EXPECT_EQ(calls, 1);
}

}  // namespace
