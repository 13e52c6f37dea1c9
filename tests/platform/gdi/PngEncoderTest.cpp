#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <QImage>

#include <ostream>

#include <gtest/gtest.h>
#include <zlib.h>

#include "PngRowEncoder.h"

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

std::string Encode(const std::vector<std::uint32_t>& words, const Picture& p, const PngBanding* banding = nullptr)
{
    std::string file;
    const PngSink sink = [&file](const unsigned char* data, std::size_t size) {
        file.append(reinterpret_cast<const char*>(data), size);
        return true;
    };
    const auto* bits = reinterpret_cast<const unsigned char*>(words.data());
    const auto stride = static_cast<std::ptrdiff_t>(p.width + p.padding) * 4;
    const bool ok = banding ? EncodePng(bits, p.width, p.height, stride, sink, *banding)
                            : EncodePng(bits, p.width, p.height, stride, sink);
    return ok ? file : std::string();
}

std::uint32_t BigEndianAt(const std::string& file, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<unsigned char>(file[at + i]);
    }
    return value;
}

// The IDAT chunks' data, joined, after checking every chunk's length and CRC.
std::string IdatData(const std::string& file)
{
    std::string data;
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::size_t length = BigEndianAt(file, at);
        EXPECT_LE(at + 12 + length, file.size());
        if (at + 12 + length > file.size()) {
            break;
        }
        const auto* typed = reinterpret_cast<const Bytef*>(file.data() + at + 4);
        EXPECT_EQ(crc32(0L, typed, static_cast<uInt>(length + 4)), BigEndianAt(file, at + 8 + length));
        if (file.compare(at + 4, 4, "IDAT") == 0) {
            data.append(file, at + 8, length);
        }
        at += 12 + length;
    }
    return data;
}

// Inflates the image data as zlib does, which checks the stream's Adler-32 at its end; empty if
// the stream is broken, ends early or has anything after its end.
std::string Inflate(const std::string& data, std::size_t expected)
{
    std::string out(expected + 1, '\0');
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        return {};
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = inflate(&stream, Z_FINISH);
    const bool whole = status == Z_STREAM_END && stream.avail_in == 0;
    out.resize(stream.total_out);
    inflateEnd(&stream);
    return whole ? out : std::string();
}

// What a viewer shows: every pixel as read back by Qt's PNG reader equals the picture's, and
// zlib itself accepts the data as one stream of exactly the image's filtered rows.
void ExpectTheSamePixels(const std::string& file, const Picture& p)
{
    ASSERT_FALSE(file.empty());
    const std::size_t rowBytes = static_cast<std::size_t>(p.width) * 3 + 1;
    const std::string rows = Inflate(IdatData(file), rowBytes * static_cast<std::size_t>(p.height));
    ASSERT_EQ(rows.size(), rowBytes * static_cast<std::size_t>(p.height))
        << "the image data is not one whole zlib stream";
    QImage decoded;
    ASSERT_TRUE(
        decoded.loadFromData(reinterpret_cast<const uchar*>(file.data()), static_cast<int>(file.size()), "PNG"));
    ASSERT_EQ(decoded.size(), QSize(p.width, p.height));
    // Colour type 2 (RGB) decodes without an alpha channel.
    EXPECT_FALSE(decoded.hasAlphaChannel());
    const QImage rgb = decoded.convertToFormat(QImage::Format_RGB32);
    int wrong = 0;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const QRgb expected = PixelAt(p, x, y) | 0xFF000000u;
            if (rgb.pixel(x, y) != expected && wrong++ < 5) {
                ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << rgb.pixel(x, y) << " instead of "
                              << expected;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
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
    ExpectTheSamePixels(Encode(Words(p), p), p);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PngEncoding,
                         ::testing::Values(Picture{"solid", 64, 48, 0}, Picture{"gradient", 300, 200, 0},
                                           Picture{"one_pixel", 1, 1, 0}, Picture{"odd_width_padded_rows", 37, 11, 3},
                                           Picture{"noise_over_several_chunks", 301, 257, 0}),
                         [](const ::testing::TestParamInfo<Picture>& info) { return std::string(info.param.name); });

// The chunks of a file in order, each type with its data, after checking its length and CRC.
std::vector<std::pair<std::string, std::string>> Chunks(const std::string& file)
{
    std::vector<std::pair<std::string, std::string>> chunks;
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::size_t length = BigEndianAt(file, at);
        if (at + 12 + length > file.size()) {
            ADD_FAILURE() << "a chunk runs past the end of the file";
            break;
        }
        const auto* typed = reinterpret_cast<const Bytef*>(file.data() + at + 4);
        EXPECT_EQ(crc32(0L, typed, static_cast<uInt>(length + 4)), BigEndianAt(file, at + 8 + length));
        chunks.emplace_back(file.substr(at + 4, 4), file.substr(at + 8, length));
        at += 12 + length;
    }
    return chunks;
}

// Every file, one stream or banded, says after its header that its colours are sRGB (rendering
// intent perceptual) and its pixels 3780 to the metre, 96 to the inch, before any image data.
TEST(PngEncoder, EveryFileNamesItsColoursAndResolutionBeforeItsData)
{
    const std::string srgb(1, '\0');
    const std::string density("\x00\x00\x0e\xc4\x00\x00\x0e\xc4\x01", 9);
    const PngBanding banded{3, 7};
    for (const Picture& p : {Picture{"solid", 64, 48, 0}, Picture{"noise_over_several_chunks", 301, 257, 0}}) {
        for (const PngBanding* banding : {static_cast<const PngBanding*>(nullptr), &banded}) {
            const auto chunks = Chunks(Encode(Words(p), p, banding));
            ASSERT_GE(chunks.size(), 5u) << p.name;
            EXPECT_EQ(chunks[0].first, "IHDR");
            EXPECT_EQ(chunks[1], std::pair(std::string("sRGB"), srgb)) << p.name;
            EXPECT_EQ(chunks[2], std::pair(std::string("pHYs"), density)) << p.name;
            for (std::size_t i = 3; i + 1 < chunks.size(); ++i)
                EXPECT_EQ(chunks[i].first, "IDAT") << p.name << " chunk " << i;
            EXPECT_EQ(chunks.back().first, "IEND");
        }
    }
}

// Beside those two chunks the files at the window's size and below are byte for byte the known
// files (their length and CRC-32 without the chunks), in the bands an export writes and as the
// one zlib stream (with zlib 1.2.13) an SVG document's bitmaps are, so that any change of the
// encoder that changes a user's file is seen.
TEST(PngEncoder, WritesTheKnownImageDataAtTheWindowsSize)
{
    struct Known {
        Picture picture;
        const PngBanding* banding;
        std::size_t size;
        unsigned long crc;
    };
    const Known known[] = {
        {{"gradient", 800, 600, 0}, nullptr, 11607, 0xbb4b6e54},
        {{"noise_over_several_chunks", 800, 600, 0}, nullptr, 1441042, 0xf498451d},
        {{"odd_width_padded_rows", 37, 11, 3}, nullptr, 217, 0x261bb9fd},
        {{"gradient", 800, 600, 0}, &kPngOneStream, 11706, 0xe02511b1},
        {{"noise_over_several_chunks", 800, 600, 0}, &kPngOneStream, 1441355, 0xe5180362},
        {{"odd_width_padded_rows", 37, 11, 3}, &kPngOneStream, 207, 0x3d86711b},
    };
    // Signature and IHDR, then the two chunks of 1 and 9 bytes with their 12 bytes of framing each.
    constexpr std::size_t kHeadEnd = 8 + 25;
    constexpr std::size_t kAddedChunks = 13 + 21;
    for (const Known& k : known) {
        const std::string file = Encode(Words(k.picture), k.picture, k.banding);
        ASSERT_EQ(file.compare(kHeadEnd + 4, 4, "sRGB"), 0) << k.picture.name;
        const std::string withoutChunks = file.substr(0, kHeadEnd) + file.substr(kHeadEnd + kAddedChunks);
        const auto* bytes = reinterpret_cast<const Bytef*>(withoutChunks.data());
        const char* kind = k.banding ? " in one stream" : " in bands";
        EXPECT_EQ(withoutChunks.size(), k.size) << k.picture.name << kind;
        EXPECT_EQ(crc32(0L, bytes, static_cast<uInt>(withoutChunks.size())), k.crc) << k.picture.name << kind;
    }
}

struct Banded {
    Picture picture;
    PngBanding banding;
};

void PrintTo(const Banded& b, std::ostream* os)
{
    *os << b.picture.name << " " << b.picture.width << "x" << b.picture.height << " on " << b.banding.threads
        << " threads in bands of " << b.banding.bandRows;
}

class PngBands : public ::testing::TestWithParam<Banded> {};

// Bands compressed on their own threads join into a file of the same pixels, wherever the band
// boundaries fall and however many threads there are for how many bands.
TEST_P(PngBands, DecodeToTheSamePixels)
{
    const Banded b = GetParam();
    ExpectTheSamePixels(Encode(Words(b.picture), b.picture, &b.banding), b.picture);
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, PngBands,
    ::testing::Values(Banded{{"gradient", 301, 257, 0}, {4, 10}},                     // the last band is 7 rows
                      Banded{{"noise_over_several_chunks", 301, 257, 0}, {3, 7}},     // 37 bands, chunks across them
                      Banded{{"noise_over_several_chunks", 1000, 301, 0}, {2, 100}},  // bands of several chunks each
                      Banded{{"odd_width_padded_rows", 37, 11, 3}, {8, 1}},           // a row per band
                      Banded{{"gradient", 64, 5, 0}, {4, 9}},                         // one band, taller than the image
                      Banded{{"solid", 500, 333, 0}, {2, 111}},                       // bands dividing the height
                      Banded{{"gradient", 2, 1, 0}, {16, 1}}));                       // more threads than rows

// Around the size from which the encoder uses threads (odd heights, bands that do not divide
// them) the file holds the same pixels and is byte for byte the file of the same bands compressed
// on the calling thread alone: the number of threads changes nothing in it.
TEST(PngEncoder, WritesTheSameFileOnOneThreadAsOnSeveralAroundTheParallelSize)
{
    const int width = 1000;
    const int rows = static_cast<int>(kPngParallelPixels / width);
    for (const int height : {rows - 1, rows, rows + 1, rows + 2, rows * 2 + 7}) {
        const Picture p{"gradient", width, height, 0};
        const std::vector<std::uint32_t> words = Words(p);
        const std::string file = Encode(words, p);
        SCOPED_TRACE(height);
        ExpectTheSamePixels(file, p);
        const PngBanding oneThread = PngBandingOn(1, width, height);
        EXPECT_TRUE(file == Encode(words, p, &oneThread));
    }
}

// Rows given a block at a time, each with the row above it, make the very file the whole picture
// makes, as one stream and in bands on one thread and on several, whatever the blocks' heights.
TEST(PngRowEncoder, BlocksOfRowsMakeTheFileOfTheWholePicture)
{
    const Picture p{"noise_over_several_chunks", 301, 257, 0};
    const std::vector<std::uint32_t> words = Words(p);
    const auto* bits = reinterpret_cast<const unsigned char*>(words.data());
    const std::ptrdiff_t stride = static_cast<std::ptrdiff_t>(p.width) * 4;
    for (const PngBanding banding : {kPngOneStream, PngBanding{1, 7}, PngBanding{3, 7}}) {
        const std::string whole = Encode(words, p, &banding);
        for (const int atLeast : {1, 7, 30, 100, 1000}) {
            std::string file;
            PngRowEncoder encoder(
                p.width, p.height,
                [&file](const unsigned char* data, std::size_t size) {
                    file.append(reinterpret_cast<const char*>(data), size);
                    return true;
                },
                banding);
            for (int next = 0; next < p.height;) {
                const int rows = encoder.BlockRows(atLeast);
                ASSERT_GT(rows, 0);
                const unsigned char* first = bits + next * stride;
                ASSERT_TRUE(encoder.AddRows(first, rows, stride, next > 0 ? first - stride : nullptr));
                next += rows;
            }
            ASSERT_TRUE(encoder.Finish());
            EXPECT_TRUE(file == whole) << banding.threads << " threads, blocks of at least " << atLeast << " rows";
        }
    }
}

TEST(PngRowEncoder, RefusesBlocksThatSplitABandOrMissTheRowAboveOrTheEnd)
{
    const Picture p{"gradient", 40, 30, 0};
    const std::vector<std::uint32_t> words = Words(p);
    const auto* bits = reinterpret_cast<const unsigned char*>(words.data());
    const std::ptrdiff_t stride = static_cast<std::ptrdiff_t>(p.width) * 4;
    const PngSink accept = [](const unsigned char*, std::size_t) { return true; };
    const PngBanding banded{2, 10};
    {
        PngRowEncoder encoder(p.width, p.height, accept, banded);
        EXPECT_EQ(encoder.BlockRows(3), 10);
        EXPECT_FALSE(encoder.AddRows(bits, 5, stride, nullptr)) << "half a band";
        EXPECT_FALSE(encoder.AddRows(bits, 10, stride, nullptr)) << "an encoder that failed takes nothing more";
    }
    {
        PngRowEncoder encoder(p.width, p.height, accept, banded);
        ASSERT_TRUE(encoder.AddRows(bits, 10, stride, nullptr));
        EXPECT_FALSE(encoder.AddRows(bits + 10 * stride, 10, stride, nullptr)) << "no row above";
    }
    {
        PngRowEncoder encoder(p.width, p.height, accept, banded);
        ASSERT_TRUE(encoder.AddRows(bits, 20, stride, nullptr));
        EXPECT_EQ(encoder.BlockRows(100), 10) << "no more than are left";
        EXPECT_FALSE(encoder.Finish()) << "rows missing";
    }
    {
        PngRowEncoder encoder(p.width, p.height, accept, banded);
        EXPECT_FALSE(encoder.AddRows(bits, 31, stride, nullptr)) << "more rows than the picture has";
    }
}

TEST(PngEncoder, RefusesAnEmptySizeAndStopsWhenTheSinkFails)
{
    const std::uint32_t pixel = 0xFFFFFFFFu;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&pixel);
    int calls = 0;
    const PngSink accept = [&calls](const unsigned char*, std::size_t) {
        ++calls;
        return true;
    };
    EXPECT_FALSE(EncodePng(bytes, 0, 1, 4, accept));
    EXPECT_FALSE(EncodePng(bytes, 1, -1, 4, accept));
    EXPECT_EQ(calls, 0);
    const PngSink refuse = [&calls](const unsigned char*, std::size_t) {
        ++calls;
        return false;
    };
    EXPECT_FALSE(EncodePng(bytes, 1, 1, 4, refuse));
    EXPECT_EQ(calls, 1);

    // On several threads the encoder stops at the first refused piece of image data as well.
    const Picture p{"noise_over_several_chunks", 700, 300, 0};
    const std::vector<std::uint32_t> words = Words(p);
    int pieces = 0;
    const PngSink refuseData = [&pieces](const unsigned char*, std::size_t) { return ++pieces < 5; };
    EXPECT_FALSE(EncodePng(reinterpret_cast<const unsigned char*>(words.data()), p.width, p.height, p.width * 4,
                           refuseData, PngBanding{4, 16}));
    EXPECT_EQ(pieces, 5);
}

}  // namespace
