// The framework's own readers of bitmap strips and icons, which spare the program Qt's image
// plug-ins, against Qt's readers of the same bytes.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "IconFile.h"
#include "ResourceLookup.h"
#include "TestBmp.h"
#include "TestResources.h"
#include "ToolBarImages.h"

namespace {

// The bytes are copied, so the array stays valid on its own whatever happens to the span.
QByteArray ToByteArray(std::span<const std::uint8_t> bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// Images of different formats do not compare equal, and Qt's reader picks the format by the file's
// depth. Its picture is therefore converted to RGB32, the format the framework's reader must
// deliver by itself.
TEST(PictureReaders, BmpStripsReadAsQtReadsThem)
{
    for (const UINT id :
         {testres::IDR_TESTFRAME, testres::IDB_QUAD, testres::IDB_PALETTE, testres::IDB_FIELDS_PICTURE}) {
        SCOPED_TRACE(id);
        const BinaryResource* bitmap = AfxFindBitmap(id);
        ASSERT_NE(bitmap, nullptr);
        const QImage ours = bars::ImageFromBmp(bitmap->bytes);
        const QImage qts = QImage::fromData(ToByteArray(bitmap->bytes), "BMP").convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(qts.isNull());
        EXPECT_EQ(ours.format(), QImage::Format_RGB32);
        // The size is compared before the pixels, so that a wrong header shows as two sizes and
        // not just as unequal pictures.
        EXPECT_EQ(ours.size(), qts.size());
        EXPECT_EQ(ours, qts);
    }
}

// Each kind of damage must end in a null image, which is how a caller can tell that there is no
// picture, and not in one that is partly filled.
TEST(PictureReaders, DamagedBmpBytesGiveANullImage)
{
    const std::span<const std::uint8_t> strip = AfxFindBitmap(testres::IDR_TESTFRAME)->bytes;
    EXPECT_TRUE(bars::ImageFromBmp({}).isNull()) << "no bytes";
    // The first half still begins like a proper file, so it is the length of the data that has to
    // give it away.
    EXPECT_TRUE(bars::ImageFromBmp(strip.first(strip.size() / 2)).isNull()) << "the strip cut in half";
    EXPECT_TRUE(bars::ImageFromBmp(strip.last(strip.size() - 2)).isNull()) << "the strip without its signature";
    for (const UINT id : {testres::IDB_TRUNCATED, testres::IDB_GARBAGE})
        EXPECT_TRUE(bars::ImageFromBmp(AfxFindBitmap(id)->bytes).isNull()) << id;
}

TEST(PictureReaders, IconPicturesReadAsQtReadsThem)
{
    const BinaryResource* frameIcon = AfxFindIcon(testres::IDR_TESTFRAME);
    ASSERT_NE(frameIcon, nullptr);
    // A 33-pixel-wide masked 4-bit picture, whose mask rows take two words each. The 24-bit one
    // has no mask: Qt's reader leaves 24-bit pictures opaque whatever their mask says.
    std::vector<int> indexes(66);
    // The indexes run 0, 1, 2, 3, 4 and start again, so the 66 pixels, two rows of 33, use all
    // five colours of the palette.
    for (std::size_t i = 0; i < indexes.size(); ++i)
        indexes[i] = static_cast<int>(i % 5);
    std::vector<bool> mask(66, false);
    // These pixels sit where a wrong row length would show. Pixel 32 ends the first row and is the
    // first bit of that row's second 32-bit word, and pixel 33 begins the next row.
    mask[1] = mask[32] = mask[33] = true;
    const std::vector<std::uint8_t> depths = testbmp::MakeIcoOf({
        testbmp::IconPicture(
            testbmp::Make4(33, indexes,
                           {RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 255)}),
            mask),
        testbmp::IconPicture(testbmp::Make24(
            3, {RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9), RGB(10, 11, 12), RGB(13, 14, 15), RGB(16, 17, 18)})),
        testbmp::IconPicture(testbmp::Make32(2, {0xFF102030u, 0x80405060u, 0x00708090u, 0x40A0B0C0u})),
    });
    const std::vector<std::pair<const char*, std::span<const std::uint8_t>>> files{
        {"the test frame's icon", frameIcon->bytes},
        {"4-, 24- and 32-bit pictures", depths},
    };
    for (const auto& [what, file] : files) {
        SCOPED_TRACE(what);
        const std::vector<IconImage> ours = DecodeIconImages(file);
        // QBuffer keeps a pointer to this array and does not copy it, so the array has to be a
        // variable that outlives the buffer and the reader.
        QByteArray bytes = ToByteArray(file);
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        QImageReader reader(&buffer, "ico");
        // The reader then relies on the "ico" format it was given and does not go by the contents
        // to find another one.
        reader.setAutoDetectImageFormat(false);
        ASSERT_GT(reader.imageCount(), 0) << reader.errorString().toStdString();
        // The loop uses one index for both readers, so the counts must agree before ours is
        // indexed.
        ASSERT_EQ(static_cast<int>(ours.size()), reader.imageCount());
        for (int i = 0; i < reader.imageCount(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_TRUE(reader.jumpToImage(i));
            const QImage qts = reader.read().convertToFormat(QImage::Format_ARGB32);
            ASSERT_FALSE(qts.isNull()) << reader.errorString().toStdString();
            const auto& image = ours[static_cast<std::size_t>(i)];
            // This constructor does not copy: the image looks straight into image.pixels, which
            // ours keeps alive. The rows follow each other without gaps, so a row takes width
            // times 4 bytes, 132 for the 33-pixel picture.
            const QImage mine(reinterpret_cast<const uchar*>(image.pixels.data()), image.width, image.height,
                              static_cast<qsizetype>(image.width) * 4, QImage::Format_ARGB32);
            ASSERT_EQ(mine.size(), qts.size());
            // The images are compared pixel by pixel, as a plain comparison of the two would also
            // count the rounding described below.
            for (int y = 0; y < qts.height(); ++y) {
                for (int x = 0; x < qts.width(); ++x) {
                    // Qt's reader passes the pixels through premultiplied form, which rounds the
                    // colour of a partly transparent pixel and may change that of a fully transparent
                    // one; compared premultiplied, those differences no one sees drop out.
                    ASSERT_EQ(qPremultiply(mine.pixel(x, y)), qPremultiply(qts.pixel(x, y))) << x << "," << y;
                    ASSERT_EQ(qAlpha(mine.pixel(x, y)), qAlpha(qts.pixel(x, y))) << x << "," << y;
                }
            }
        }
    }
}

}  // namespace
