/*
 * Checks the three embedded bitmaps at two levels: the raw file bytes against sizes worked out
 * from width, height and depth, and the decoded pixels against what each picture should show. The
 * parameterised test covers the headers of all three. The later tests decode one bitmap each
 * through DecodeBmpFile() and look at its palette, its colours or, for the letter W, the exact
 * shape. Pixel coordinates count from 0 at the top left, while the helpers for the W count rows
 * and columns from 1.
 */
#include <gtest/gtest.h>

#include <set>

#include "PictureReader.h"
#include "ResourceLookup.h"

namespace {

constexpr Rgb kFace{192, 192, 192};
constexpr Rgb kBlack{0, 0, 0};

struct BitmapCase {
    UINT id;
    LANGID language;
    int width;
    int height;
    int bitCount;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter,
// so it must stay in the namespace of BitmapCase.
void PrintTo(const BitmapCase& c, std::ostream* os)
{
    *os << "bitmap " << c.id;
}

class ResBitmapHeader : public testing::TestWithParam<BitmapCase> {};

TEST_P(ResBitmapHeader, SizeDepthAndLayout)
{
    const BitmapCase& c = GetParam();
    const BinaryResource* bitmap = AfxFindBitmap(c.id);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->language, c.language);
    const auto file = bitmap->bytes;
    // The two headers take 14 + 40 = 54 bytes; a shorter file must stop here, before the reads at
    // offsets 2 and 10.
    ASSERT_GE(file.size(), 54u);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(Read32(file, 2), file.size());
    // Sixteen palette entries of 4 bytes make 64; the 24-bit bitmaps carry no palette. For the
    // 4-bit strip the pixels therefore start at byte 118.
    const std::uint32_t paletteBytes = c.bitCount == 4 ? 64 : 0;
    EXPECT_EQ(Read32(file, 10), 14 + 40 + paletteBytes);

    const DecodedDib dib = DecodeBmpFile(file);
    EXPECT_EQ(dib.header.width, c.width);
    EXPECT_EQ(dib.header.height, c.height);  // positive: rows stored bottom-up
    EXPECT_EQ(dib.header.planes, 1);
    EXPECT_EQ(dib.header.bitCount, c.bitCount);
    EXPECT_EQ(dib.header.compression, 0u);
    // Rows are padded to whole 32-bit words. At 85 pixels of 24 bits, 2040 bits round up to 64
    // words, so 256 bytes hold 255 bytes of colour.
    const std::uint32_t rowBytes =
        ((static_cast<std::uint32_t>(c.width) * static_cast<std::uint32_t>(c.bitCount) + 31) / 32) * 4;
    EXPECT_EQ(dib.header.imageSize, rowBytes * static_cast<std::uint32_t>(c.height));
    EXPECT_EQ(file.size(), 14 + 40 + paletteBytes + rowBytes * static_cast<std::uint32_t>(c.height));
}

INSTANTIATE_TEST_SUITE_P(Table, ResBitmapHeader,
                         testing::Values(BitmapCase{128, 1033, 144, 15, 4}, BitmapCase{133, 1045, 85, 70, 24},
                                         BitmapCase{139, 1045, 254, 45, 24}),
                         [](const testing::TestParamInfo<BitmapCase>& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique in the suite, so each bitmap id can appear only once in
                             // the table.
                             return "Id" + std::to_string(info.param.id);
                         });

TEST(ResBitmaps, MissingIdIsNull)
{
    // Apart from 0 and 1, these ids sit right after real ones, so a lookup that settled for the
    // nearest id would fail.
    for (UINT id : {0u, 1u, 129u, 134u, 140u})
        EXPECT_EQ(AfxFindBitmap(id), nullptr) << id;
}

TEST(ResToolbarStrip, StandardPaletteAndGreyFaceInEveryCell)
{
    const DecodedDib strip = DecodeBmpFile(AfxFindBitmap(128)->bytes);
    ASSERT_EQ(strip.palette.size(), 16u);
    for (std::size_t i = 0; i < 16; ++i)
        EXPECT_EQ(strip.palette[i], kStandard16Colours[i]) << i;
    for (int cell = 0; cell < 9; ++cell) {
        SCOPED_TRACE(cell + 1);
        const int left = 16 * cell;
        // The top-left and bottom-right pixels of each cell show the button face.
        EXPECT_EQ(strip.Pixel(left, 0), kFace);
        EXPECT_EQ(strip.Pixel(left + 15, 14), kFace);
        int drawn = 0;
        for (int y = 0; y < 15; ++y) {
            for (int x = left; x < left + 16; ++x)
                drawn += strip.Pixel(x, y) == kFace ? 0 : 1;
        }
        // A cell has 16 * 15 = 240 pixels; more than 20 off the face colour rules out an empty
        // button.
        EXPECT_GT(drawn, 20);
    }
}

TEST(ResToolbarStrip, QuestionMarkIsYellow)
{
    const DecodedDib strip = DecodeBmpFile(AfxFindBitmap(128)->bytes);
    int yellow = 0;
    for (int y = 0; y < 15; ++y) {
        // Columns 128 to 143 are the ninth and last cell.
        for (int x = 128; x < 144; ++x)
            yellow += strip.Pixel(x, y) == Rgb{255, 255, 0} ? 1 : 0;
    }
    EXPECT_GT(yellow, 15);
}

// The W of image 8: four strokes two pixels wide over rows 3..12 and columns 2..15 (counted from 1).
bool IsInW(int column, int row)
{
    if (row < 3 || row > 12 || column < 2 || column > 15)
        return false;
    const int r = row - 3;
    // Each outer stroke moves three columns inward over the ten rows; the inner strokes mirror them.
    const int shift[10] = {0, 0, 1, 1, 1, 2, 2, 2, 3, 3};
    const int c = column - 2;
    // Left edges of the four strokes, counted from column 2. Row 3 gives 0, 6, 6, 12, so the inner
    // pair coincides; row 5 gives 1, 5, 7, 11; row 12 gives 3, 3, 9, 9, where outer and inner
    // strokes meet.
    const int strokes[4] = {shift[r], 6 - shift[r], 6 + shift[r], 12 - shift[r]};
    for (int left : strokes) {
        if (c == left || c == left + 1)
            return true;
    }
    return false;
}

TEST(ResToolbarStrip, LetterWPixelByPixel)
{
    const DecodedDib strip = DecodeBmpFile(AfxFindBitmap(128)->bytes);
    // The starting values lie outside the cell or at its limit, so the first black pixel replaces
    // them. The box is measured from the picture alone, independently of IsInW().
    int minColumn = 99, maxColumn = 0, minRow = 99, maxRow = 0;
    for (int row = 1; row <= 15; ++row) {
        for (int column = 1; column <= 16; ++column) {
            const int x = 7 * 16 + column - 1;
            const int y = row - 1;
            const bool black = IsInW(column, row);
            // Compares palette indices rather than colours: 0 for the letter, 7 for the
            // background.
            EXPECT_EQ(strip.Index(x, y), black ? 0 : 7) << "column " << column << " row " << row;
            if (strip.Pixel(x, y) == kBlack) {
                minColumn = std::min(minColumn, column);
                maxColumn = std::max(maxColumn, column);
                minRow = std::min(minRow, row);
                maxRow = std::max(maxRow, row);
            }
        }
    }
    EXPECT_EQ(minColumn, 2);
    EXPECT_EQ(maxColumn, 15);
    EXPECT_EQ(minRow, 3);
    EXPECT_EQ(maxRow, 12);
}

TEST(ResToolbarStrip, LetterWStrokesAreTwoPixelsThick)
{
    const DecodedDib strip = DecodeBmpFile(AfxFindBitmap(128)->bytes);
    // Along every row the black runs are single strokes (2) or two strokes meeting (4).
    for (int y = 2; y <= 11; ++y) {
        int run = 0;
        // Runs one step past the cell so that a stroke touching its right edge is still closed and
        // checked. The bound in the next line keeps that extra step from reading the pixel.
        for (int x = 7 * 16; x <= 8 * 16; ++x) {
            const bool black = x < 8 * 16 && strip.Pixel(x, y) == kBlack;
            if (black) {
                ++run;
            } else if (run > 0) {
                EXPECT_TRUE(run == 2 || run == 4) << "row " << y + 1 << " run " << run;
                run = 0;
            }
        }
    }
    // The top row holds the tops of the two outer strokes and of the joined inner pair: three runs of 2.
    std::vector<int> topRow;
    for (int column = 1; column <= 16; ++column) {
        if (strip.Pixel(7 * 16 + column - 1, 2) == kBlack)
            topRow.push_back(column);
    }
    EXPECT_EQ(topRow, (std::vector<int>{2, 3, 8, 9, 14, 15}));
}

TEST(ResFormula, NearBlackOnLightGrey)
{
    const DecodedDib formula = DecodeBmpFile(AfxFindBitmap(139)->bytes);
    ASSERT_EQ(formula.pixels.size(), 254u * 45u);
    int face = 0;
    int ink = 0;
    for (const Rgb& p : formula.pixels) {
        face += p == kFace ? 1 : 0;
        ink += (p.r < 48 && p.g < 48 && p.b < 48) ? 1 : 0;
        // Only greys: the formula has no colour of its own.
        EXPECT_TRUE(p.r == p.g && p.g == p.b) << int(p.r) << "," << int(p.g) << "," << int(p.b);
        // One coloured pixel is enough to fail, so the loop ends rather than report up to 11430 of
        // them.
        if (!(p.r == p.g && p.g == p.b))
            break;
    }
    // Multiplying before dividing keeps the precision: 11430 * 3 / 4 is 8572.
    EXPECT_GT(face, static_cast<int>(formula.pixels.size()) * 3 / 4);
    EXPECT_GT(ink, 300);
    for (int x : {0, 253})
        for (int y : {0, 44})
            EXPECT_EQ(formula.Pixel(x, y), kFace);
}

TEST(ResEmblem, IsAPictureNotAFlatFill)
{
    const DecodedDib emblem = DecodeBmpFile(AfxFindBitmap(133)->bytes);
    std::set<std::uint32_t> colours;
    // Packs the channels into one integer, which std::set can order without a comparison for Rgb.
    for (const Rgb& p : emblem.pixels)
        colours.insert(static_cast<std::uint32_t>(p.r) << 16 | static_cast<std::uint32_t>(p.g) << 8 | p.b);
    EXPECT_GT(colours.size(), 8u);
}

}  // namespace
