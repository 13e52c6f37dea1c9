/*
 * Loads BMP data into CBitmap from resources and from bytes in memory, and checks pixels by
 * position, with y 0 as the top row. Unusable input must give false, and after a failed resource
 * load the bitmap still has no size.
 */
#include <gtest/gtest.h>

#include "TestBmp.h"
#include "TestResources.h"
#include "CBitmap.h"

namespace {

TEST(Bitmap, LoadsA24BitResourceBottomUp)
{
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBitmap(testres::IDB_QUAD));
    EXPECT_EQ(bitmap.GetSize(), CSize(2, 2));
    EXPECT_EQ(bitmap.GetPixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(bitmap.GetPixel(1, 0), RGB(0, 255, 0));
    EXPECT_EQ(bitmap.GetPixel(0, 1), RGB(0, 0, 255));
    EXPECT_EQ(bitmap.GetPixel(1, 1), RGB(255, 255, 255));
    // One past the right edge reads as 0 and is not an error.
    EXPECT_EQ(bitmap.GetPixel(2, 0), 0u);
}

TEST(Bitmap, LoadsAPaletteResource)
{
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBitmap(testres::IDB_PALETTE));
    EXPECT_EQ(bitmap.GetSize(), CSize(3, 2));
    const COLORREF expected[2][3] = {{RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 255, 0)},
                                     {RGB(0, 0, 255), RGB(255, 255, 255), RGB(255, 0, 0)}};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(bitmap.GetPixel(x, y), expected[y][x]) << x << "," << y;
        }
    }
}

TEST(Bitmap, TopDownRowsKeepTheirOrder)
{
    CBitmap bitmap;
    // The last argument stores the rows top-down; a reader that flipped them would give 70, 80, 90
    // at y 0.
    const auto bytes = testbmp::Make24(1, {RGB(10, 20, 30), RGB(40, 50, 60), RGB(70, 80, 90)}, true);
    ASSERT_TRUE(bitmap.LoadFromBmp(bytes));
    EXPECT_EQ(bitmap.GetSize(), CSize(1, 3));
    EXPECT_EQ(bitmap.GetPixel(0, 0), RGB(10, 20, 30));
    EXPECT_EQ(bitmap.GetPixel(0, 2), RGB(70, 80, 90));
}

TEST(Bitmap, MissingOrMalformedResourcesFail)
{
    for (const UINT id : {testres::IDB_MISSING, testres::IDB_TRUNCATED, testres::IDB_GARBAGE}) {
        CBitmap bitmap;
        EXPECT_FALSE(bitmap.LoadBitmap(id)) << id;
        EXPECT_FALSE(bitmap.IsCreated()) << id;
        EXPECT_EQ(bitmap.GetSize(), CSize(0, 0)) << id;
    }
}

TEST(Bitmap, MalformedHeadersAreRefused)
{
    const auto good = testbmp::Make24(2, {0, 0, 0, 0});
    struct Corruption {
        const char* what;
        std::size_t offset;
        std::uint8_t value;
    };
    // Each case spoils one byte. Offset 21 is the top byte of the width, so 2 becomes 0x80000002,
    // a negative number. Offset 13 is the top byte of the pixel offset, so the pixels would start
    // about 2.1 billion bytes in.
    const Corruption cases[] = {
        {"magic", 0, 'X'},     {"header size", 14, 20}, {"width sign", 21, 0x80},
        {"bit count", 28, 17}, {"compression", 30, 1},  {"pixel offset", 13, 0x7F},
    };
    for (const Corruption& c : cases) {
        auto bytes = good;
        bytes[c.offset] = c.value;
        CBitmap bitmap;
        EXPECT_FALSE(bitmap.LoadFromBmp(bytes)) << c.what;
    }
    CBitmap empty;
    EXPECT_FALSE(empty.LoadFromBmp({}));
}

TEST(Bitmap, SolidBitmapsRefuseImpossibleSizes)
{
    CBitmap bitmap;
    EXPECT_FALSE(bitmap.CreateSolid(0, 5, 0));
    // That is 10,000,000,000 pixels, more than a 32-bit count holds.
    EXPECT_FALSE(bitmap.CreateSolid(100000, 100000, 0));
    // The two refusals leave the object usable.
    EXPECT_TRUE(bitmap.CreateSolid(3, 2, RGB(1, 2, 3)));
    EXPECT_EQ(bitmap.GetPixel(2, 1), RGB(1, 2, 3));
    EXPECT_EQ(CBitmap::GetStockBitmap()->GetSize(), CSize(1, 1));
}

}  // namespace
