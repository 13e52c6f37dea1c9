// The tool-bar record and the cutting of its image strip.
#include <QImage>

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "AfxRes.h"
#include "ResourceLookup.h"
#include "ToolBarRecord.h"
#include "ToolBarImages.h"
#include "resource.h"

namespace {

TEST(ToolBarRecord, ReadsVersionImageSizeAndItemsOfResource128)
{
    const BinaryResource* resource = AfxFindToolbar(IDR_MAINFRAME);
    ASSERT_NE(resource, nullptr);
    const auto record = ParseToolBarRecord(resource->bytes);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->version, 1);
    EXPECT_EQ(record->imageWidth, 16);
    EXPECT_EQ(record->imageHeight, 15);
    EXPECT_EQ(record->items, (std::vector<UINT>{ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_EDIT_CUT, ID_EDIT_COPY,
                                                ID_EDIT_PASTE, 0, ID_FILE_PRINT, 0, ID_WSP, ID_APP_ABOUT}));
    EXPECT_EQ(record->ButtonCount(), 9);
}

TEST(ToolBarRecord, RefusesMalformedRecords)
{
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
    const BinaryResource* bitmap = AfxFindBitmap(IDR_MAINFRAME);
    ASSERT_NE(bitmap, nullptr);
    const QImage strip = QImage::fromData(bitmap->bytes.data(), static_cast<int>(bitmap->bytes.size()));
    ASSERT_EQ(strip.size(), QSize(144, 15));
    const QList<QPixmap> images = CutImageStrip(strip, 16, 15, 9);
    ASSERT_EQ(images.size(), 9);
    const QImage w = images[7].toImage();
    EXPECT_EQ(w.size(), QSize(16, 15));
    EXPECT_EQ(qAlpha(w.pixel(0, 0)), 0) << "the grey face is transparent";
    int black = 0;
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 16; ++x)
            if (qAlpha(w.pixel(x, y)) == 255 && qGray(w.pixel(x, y)) < 40)
                ++black;
    EXPECT_GT(black, 20) << "image 8 is the black W";
    EXPECT_TRUE(CutImageStrip(strip, 16, 15, 10).isEmpty()) << "a strip too small for the buttons";
}

}  // namespace
