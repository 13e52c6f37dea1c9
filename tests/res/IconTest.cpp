/*
 * Parses the icon files with ids 128 and 129 as a program reading an ICO would, then compares
 * their decoded pixels. Entries turns the directory into records, and Image cuts out the bytes one
 * record points to and passes them to DecodeIconImage. The parameterised test fixes the layout of
 * both files: a 32-pixel image first, a 16-pixel image second. The later tests rely on that order
 * when they pick entry 0 for the large design and entry 1 for the small one.
 */
#include <gtest/gtest.h>

#include "PictureReader.h"
#include "ResourceLookup.h"

namespace {

struct IconEntry {
    int width;
    int height;
    int colours;
    int planes;
    int bitCount;
    std::uint32_t bytes;
    std::uint32_t offset;
};

// The directory is a 6-byte header, whose last word is the count, followed by 16-byte records, so
// record 1 starts at 6 + 16 = 22.
std::vector<IconEntry> Entries(std::span<const std::uint8_t> file)
{
    std::vector<IconEntry> entries;
    const int count = Read16(file, 4);
    for (int i = 0; i < count; ++i) {
        const std::size_t at = 6 + 16 * static_cast<std::size_t>(i);
        // Width and height are single bytes that cannot hold 256, so the format stores that size
        // as 0.
        entries.push_back({file[at] == 0 ? 256 : file[at], file[at + 1] == 0 ? 256 : file[at + 1], file[at + 2],
                           Read16(file, at + 4), Read16(file, at + 6), Read32(file, at + 8), Read32(file, at + 12)});
    }
    return entries;
}

DecodedDib Image(std::span<const std::uint8_t> file, const IconEntry& entry)
{
    // The offset counts from the start of the file, so file must be the whole icon, header
    // included.
    return DecodeIconImage(file.subspan(entry.offset, entry.bytes));
}

class ResIconFormat : public testing::TestWithParam<UINT> {};

TEST_P(ResIconFormat, Two16ColourImagesWithMasks)
{
    const BinaryResource* icon = AfxFindIcon(GetParam());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->language, 1033);
    const auto file = icon->bytes;
    EXPECT_EQ(Read16(file, 0), 0);
    EXPECT_EQ(Read16(file, 2), 1);  // icon
    const std::vector<IconEntry> entries = Entries(file);
    ASSERT_EQ(entries.size(), 2u);

    // The sums come to 744 bytes for the large image and 296 for the small one; a 16-pixel mask
    // row needs 2 bytes but takes 4 with padding.
    const int sizes[2] = {32, 16};
    // Header, palette, 4-bit XOR rows and 1-bit AND rows, each padded to 4 bytes.
    const std::uint32_t imageBytes[2] = {40 + 64 + 16 * 32 + 4 * 32, 40 + 64 + 8 * 16 + 4 * 16};
    // The first image must start right after the directory, at 38, and the second at 38 + 744 =
    // 782.
    std::uint32_t offset = 6 + 16 * 2;
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(sizes[i]);
        const IconEntry& e = entries[i];
        EXPECT_EQ(e.width, sizes[i]);
        EXPECT_EQ(e.height, sizes[i]);
        EXPECT_EQ(e.colours, 16);
        EXPECT_EQ(e.planes, 1);
        EXPECT_EQ(e.bitCount, 4);
        EXPECT_EQ(e.bytes, imageBytes[i]);
        EXPECT_EQ(e.offset, offset);
        offset += e.bytes;

        const DecodedDib image = Image(file, e);
        EXPECT_EQ(image.header.width, sizes[i]);
        EXPECT_EQ(image.header.height, 2 * sizes[i]);
        EXPECT_EQ(image.header.planes, 1);
        EXPECT_EQ(image.header.bitCount, 4);
        EXPECT_EQ(image.header.compression, 0u);
        // The loop below indexes sixteen entries, so a shorter palette has to stop the test here.
        ASSERT_EQ(image.palette.size(), 16u);
        for (std::size_t c = 0; c < 16; ++c)
            EXPECT_EQ(image.palette[c], kStandard16Colours[c]);
        // Transparent pixels are black in the colour bitmap, so the screen shows through unchanged.
        int opaque = 0;
        for (std::size_t p = 0; p < image.transparent.size(); ++p) {
            if (image.transparent[p])
                EXPECT_EQ(image.indices[p], 0);
            else
                ++opaque;
        }
        // This also catches an image decoded without a mask, since opaque then stays 0.
        EXPECT_GT(opaque, sizes[i] * sizes[i] / 2);
    }
    // Both images together must end exactly at the end of the file, which rules out gaps and
    // trailing bytes.
    EXPECT_EQ(offset, file.size());
}

INSTANTIATE_TEST_SUITE_P(Table, ResIconFormat, testing::Values(128u, 129u),
                         [](const testing::TestParamInfo<UINT>& info) { return "Id" + std::to_string(info.param); });

TEST(ResIcons, DocumentIconRepeatsTheMainDesignInRed)
{
    const auto main = AfxFindIcon(128)->bytes;
    const auto document = AfxFindIcon(129)->bytes;
    const DecodedDib mainLarge = Image(main, Entries(main)[0]);
    const DecodedDib documentLarge = Image(document, Entries(document)[0]);
    int black = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const std::size_t p = static_cast<std::size_t>(y * 32 + x);
            ASSERT_EQ(mainLarge.transparent[p], documentLarge.transparent[p]);
            if (mainLarge.transparent[p])
                continue;
            // Black in the main icon must be red in the document icon, and other opaque pixels
            // must be the same in both.
            if (mainLarge.Pixel(x, y) == Rgb{0, 0, 0}) {
                ++black;
                EXPECT_EQ(documentLarge.Pixel(x, y), (Rgb{255, 0, 0})) << x << "," << y;
            } else {
                EXPECT_EQ(documentLarge.Pixel(x, y), mainLarge.Pixel(x, y)) << x << "," << y;
            }
        }
    }
    // Without a minimum, a main icon with no black at all would pass the comparison above.
    EXPECT_GT(black, 100);
}

TEST(ResIcons, DocumentSmallImageIsAPageOfItsOwn)
{
    const auto main = AfxFindIcon(128)->bytes;
    const auto document = AfxFindIcon(129)->bytes;
    const DecodedDib mainSmall = Image(main, Entries(main)[1]);
    const DecodedDib documentSmall = Image(document, Entries(document)[1]);
    EXPECT_NE(mainSmall.indices, documentSmall.indices);
    // The page is white with the three letters in blue.
    int white = 0, blue = 0;
    // The mask can be ignored here, because transparent pixels are black and add to neither count.
    for (const Rgb& p : documentSmall.pixels) {
        white += p == Rgb{255, 255, 255} ? 1 : 0;
        blue += p == Rgb{0, 0, 255} ? 1 : 0;
    }
    EXPECT_GT(white, 60);
    EXPECT_GT(blue, 20);
}

TEST(ResIcons, MissingIdIsNull)
{
    EXPECT_EQ(AfxFindIcon(0), nullptr);
    EXPECT_EQ(AfxFindIcon(130), nullptr);
}

}  // namespace
