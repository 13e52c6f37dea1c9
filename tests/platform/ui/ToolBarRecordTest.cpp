// The tool-bar record and the cutting of its image strip.
#include <QImage>

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "AfxRes.h"
#include "ResourceLookup.h"
#include "ToolBarRecord.h"
#include "TestResources.h"
#include "ToolBarImages.h"

namespace {

TEST(ToolBarRecord, ReadsVersionImageSizeAndItemsOfTheFramesRecord)
{
    const BinaryResource* resource = AfxFindToolbar(testres::IDR_TESTFRAME);
    ASSERT_NE(resource, nullptr);
    const auto record = ParseToolBarRecord(resource->bytes);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->version, 1);
    EXPECT_EQ(record->imageWidth, 16);
    EXPECT_EQ(record->imageHeight, 15);
    // A 0 stands for a separator, which ButtonCount() leaves out: ten items less three zeros make
    // 7 buttons.
    EXPECT_EQ(record->items, (std::vector<UINT>{ID_FILE_NEW, ID_FILE_SAVE, 0, ID_EDIT_CUT, ID_EDIT_PASTE, 0,
                                                ID_FILE_PRINT, 0, testres::ID_TEST_GO, ID_APP_ABOUT}));
    EXPECT_EQ(record->ButtonCount(), 7);
}

TEST(ToolBarRecord, RefusesMalformedRecords)
{
    // Each field is a 16-bit word, low byte first: version, width, height, item count, then the
    // items. So 0, 0xE1 is the single item 0xE100, and the last record promises three items but
    // ends after one.
    const std::vector<std::vector<std::uint8_t>> bad{
        {},
        {1, 0, 16, 0, 15, 0},                 // no count
        {2, 0, 16, 0, 15, 0, 1, 0, 0, 0xE1},  // version 2
        {1, 0, 0, 0, 15, 0, 1, 0, 0, 0xE1},   // no width
        {1, 0, 16, 0, 15, 0, 3, 0, 0, 0xE1},  // three items announced, one present
    };
    for (const auto& bytes : bad)
        EXPECT_FALSE(ParseToolBarRecord(bytes).has_value()) << bytes.size();
}

TEST(ToolBarImages, CutsSixteenPixelCellsAndClearsTheGreyFace)
{
    const BinaryResource* bitmap = AfxFindBitmap(testres::IDR_TESTFRAME);
    ASSERT_NE(bitmap, nullptr);
    const QImage strip = bars::ImageFromBmp(bitmap->bytes);
    // Only buttons have a cell in the strip, not separators: 7 cells of 16 pixels make 112.
    ASSERT_EQ(strip.size(), QSize(112, 15));
    const QList<QPixmap> images = bars::CutImageStrip(strip, 16, 15, 7);
    ASSERT_EQ(images.size(), 7);
    const QImage go = images[testres::kGoButtonImage].toImage();
    EXPECT_EQ(go.size(), QSize(16, 15));
    int transparent = 0;
    int black = 0;
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 16; ++x) {
            // A pixel counts as transparent only at alpha 0 and as black only when fully opaque
            // and dark. The two expected counts add up to all 240 pixels, so a half-transparent or
            // leftover grey pixel fails the test.
            if (qAlpha(go.pixel(x, y)) == 0)
                ++transparent;
            if (qAlpha(go.pixel(x, y)) == 255 && qGray(go.pixel(x, y)) < 40)
                ++black;
        }
    constexpr int kSquare = testres::kGoSquareSide * testres::kGoSquareSide;
    EXPECT_EQ(black, kSquare) << "the Go image is its black square, cut from its own cell";
    EXPECT_EQ(transparent, 16 * 15 - kSquare) << "the grey face around it is transparent";
    // Eight cells would need 128 pixels of the 112 there are; the result is then an empty list,
    // not the seven images that fit.
    EXPECT_TRUE(bars::CutImageStrip(strip, 16, 15, 8).isEmpty()) << "a strip too small for the buttons";
}

}  // namespace
