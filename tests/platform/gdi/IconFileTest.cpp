// The icon file reader: each picture's colours and transparency, which pictures it keeps, and
// what it makes of files that are not icons or are cut short.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "IconFile.h"
#include "TestBmp.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A fully transparent pixel's colour is nobody's to see, so it is not compared.
std::vector<std::uint32_t> Visible(std::vector<std::uint32_t> pixels)
{
    for (std::uint32_t& pixel : pixels) {
        if ((pixel >> 24) == 0)
            pixel = 0;
    }
    return pixels;
}

void Put16At(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void Put32At(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    Put16At(bytes, at, value & 0xFFFFu);
    Put16At(bytes, at + 2, value >> 16);
}

std::uint32_t Get32At(const Bytes& bytes, std::size_t at)
{
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

// Where entry i of an icon file's directory keeps its picture's size and offset.
constexpr std::size_t EntrySizeAt(std::size_t i)
{
    return 6 + 16 * i + 8;
}
constexpr std::size_t EntryOffsetAt(std::size_t i)
{
    return 6 + 16 * i + 12;
}

Bytes Square(int side, COLORREF colour)
{
    return testbmp::IconPicture(
        testbmp::Make24(side, std::vector<COLORREF>(static_cast<std::size_t>(side * side), colour)));
}

// A 2 x 1 4-bit picture with the older, 12-byte header and three-byte palette entries, its left
// pixel masked. Palette colour 0 is red 0x20 and colour 1 has no blue, so the bytes where a
// 40-byte header keeps its bit count read 32.
Bytes CoreHeaderPicture()
{
    Bytes picture{12,   0,    0,    0, 2, 0, 2, 0, 1, 0, 4, 0,  // header: 2 x (1 + 1 mask row), 4 bits
                  0x00, 0x00, 0x20,                             // colour 0, blue green red
                  0x00, 0x40, 0x60};                            // colour 1
    picture.resize(12 + 16 * 3, 0);                             // the other fourteen colours
    picture.insert(picture.end(), {0x01, 0, 0, 0});             // colour 0, then colour 1
    picture.insert(picture.end(), {0x80, 0, 0, 0});             // the left pixel is transparent
    return picture;
}

struct PictureCase {
    const char* what;
    Bytes picture;
    int width;
    int height;
    // 0xAARRGGBB, top row first.
    std::vector<std::uint32_t> pixels;
};

TEST(IconFile, ReadsEachPicturesColoursAndTransparencyTopRowFirst)
{
    // 33 x 2: a row of A whose last pixel is masked over a row of B whose first one is.
    constexpr std::uint32_t kA = 0xFF0A141Eu;
    constexpr std::uint32_t kB = 0xFFC86432u;
    std::vector<std::uint32_t> wide(33, kA);
    wide.back() = 0;
    wide.push_back(0);
    wide.insert(wide.end(), 32, kB);
    std::vector<bool> wideMask(66, false);
    wideMask[32] = true;
    wideMask[33] = true;

    const std::vector<PictureCase> cases{
        {"4-bit, palette colours, masked pixels transparent",
         testbmp::IconPicture(
             testbmp::Make4(3, {0, 1, 2, 3, 4, 1},
                            {RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 255)}),
             {false, true, false, true, false, false}),
         3,
         2,
         {0xFF000000u, 0, 0xFF00FF00u, 0, 0xFFFFFFFFu, 0xFFFF0000u}},
        {"24-bit, 33 wide: padded colour rows and two-word mask rows",
         testbmp::IconPicture(testbmp::Make24(33,
                                              [&] {
                                                  std::vector<COLORREF> colours(33, RGB(10, 20, 30));
                                                  colours.insert(colours.end(), 33, RGB(200, 100, 50));
                                                  return colours;
                                              }()),
                              wideMask),
         33, 2, wide},
        {"24-bit stored top-down, its mask too",
         testbmp::IconPicture(testbmp::Make24(1, {RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9)}, true),
                              {true, false, false}),
         1,
         3,
         {0, 0xFF040506u, 0xFF070809u}},
        {"32-bit keeps its own alpha whatever the mask says",
         testbmp::IconPicture(testbmp::Make32(2, {0xFF102030u, 0x80405060u, 0x00708090u, 0x40A0B0C0u}),
                              {true, true, false, false}),
         2,
         2,
         {0xFF102030u, 0x80405060u, 0, 0x40A0B0C0u}},
        {"32-bit with no alpha at all goes by the mask",
         testbmp::IconPicture(testbmp::Make32(2, {0x00112233u, 0x00445566u}), {true, false}),
         2,
         1,
         {0, 0xFF445566u}},
        {"4-bit with the 12-byte header goes by the mask", CoreHeaderPicture(), 2, 1, {0, 0xFF604000u}},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<IconImage> images = DecodeIconImages(testbmp::MakeIcoOf({c.picture}));
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(images[0].width, c.width);
        EXPECT_EQ(images[0].height, c.height);
        EXPECT_EQ(Visible(images[0].pixels), Visible(c.pixels));
    }
}

struct FileCase {
    const char* what;
    Bytes file;
    // The sides of the square pictures read, in order.
    std::vector<int> sides;
};

TEST(IconFile, KeepsTheFilesOrderAndLeavesOutPngAndMalformedPictures)
{
    const auto pair = [] { return testbmp::MakeIcoOf({Square(16, RGB(1, 1, 1)), Square(32, RGB(2, 2, 2))}); };
    const std::vector<FileCase> cases{
        {"sizes in the file's order", testbmp::MakeIco({32, 16, 48}, RGB(0, 0, 255)), {32, 16, 48}},
        {"a picture stored as PNG",
         testbmp::MakeIcoOf({Square(16, RGB(1, 1, 1)), testbmp::PngPicture(), Square(24, RGB(3, 3, 3))}),
         {16, 24}},
        {"an entry whose size stops short of its picture's mask",
         [&] {
             Bytes file = pair();
             Put32At(file, EntrySizeAt(0), Get32At(file, EntrySizeAt(0)) - 1);
             return file;
         }(),
         {32}},
        {"an entry placed at the end of the file",
         [&] {
             Bytes file = pair();
             Put32At(file, EntryOffsetAt(1), static_cast<std::uint32_t>(file.size()));
             return file;
         }(),
         {16}},
        {"a compressed picture",
         [&] {
             Bytes file = pair();
             Put32At(file, Get32At(file, EntryOffsetAt(0)) + 16, 1);
             return file;
         }(),
         {32}},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> sides;
        for (const IconImage& image : DecodeIconImages(c.file)) {
            EXPECT_EQ(image.width, image.height);
            EXPECT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width * image.height));
            sides.push_back(image.width);
        }
        EXPECT_EQ(sides, c.sides);
    }
}

TEST(IconFile, FilesThatAreNotIconsGiveNoPictures)
{
    const auto patched = [](std::size_t at, std::uint32_t value) {
        Bytes file = testbmp::MakeIco({16}, RGB(0, 128, 0));
        Put16At(file, at, value);
        return file;
    };
    const std::vector<std::pair<const char*, Bytes>> cases{
        {"empty", {}},
        {"a header cut short", {0, 0, 1, 0, 1}},
        {"a cursor file", patched(2, 2)},
        {"a reserved field that is not zero", patched(0, 1)},
        {"a directory of no pictures", patched(4, 0)},
        {"a BMP file", testbmp::Make24(2, {0, 0, 0, 0})},
    };
    ASSERT_EQ(DecodeIconImages(testbmp::MakeIco({16}, RGB(0, 128, 0))).size(), 1u) << "the file patched is an icon";
    for (const auto& [what, bytes] : cases)
        EXPECT_TRUE(DecodeIconImages(bytes).empty()) << what;
}

TEST(IconFile, EveryTruncationGivesOnlyWholePictures)
{
    const Bytes file = testbmp::MakeIcoOf(
        {testbmp::IconPicture(testbmp::Make4(3, {0, 1, 2, 1, 0, 2}, {RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 0, 255)}),
                              {false, true, false, false, false, true}),
         testbmp::IconPicture(testbmp::Make32(2, {0xFF102030u, 0x80405060u, 0x00708090u, 0x40A0B0C0u}))});
    const std::vector<IconImage> whole = DecodeIconImages(file);
    ASSERT_EQ(whole.size(), 2u);
    const std::size_t firstEnd = Get32At(file, EntryOffsetAt(0)) + Get32At(file, EntrySizeAt(0));
    for (std::size_t length = 0; length < file.size(); ++length) {
        SCOPED_TRACE(length);
        const std::vector<IconImage> images = DecodeIconImages(std::span(file).first(length));
        // The second picture ends the file, so only the first can survive a cut, and only whole.
        ASSERT_EQ(images.size(), length >= firstEnd ? 1u : 0u);
        for (const IconImage& image : images) {
            EXPECT_EQ(image.width, whole[0].width);
            EXPECT_EQ(image.height, whole[0].height);
            EXPECT_EQ(image.pixels, whole[0].pixels);
        }
    }
}

}  // namespace
