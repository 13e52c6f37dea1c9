// Drawing straight onto pixels gives the painter's pixels, whole and a block of rows at a time.
#include <cstdint>
#include <memory>
#include <vector>

#include <QImage>

#include <gtest/gtest.h>

#include "CBitmap.h"
#include "CDC.h"
#include "CPen.h"
#include "CString.h"
#include "GdiConstants.h"
#include "PainterDC.h"
#include "RasterTarget.h"
#include "TestResources.h"

namespace {

// Both sizes are odd, so halves round down: kWidth / 2 is 48 and kHeight / 2 is 30. The last pixel
// is at 96, 60.
constexpr int kWidth = 97;
constexpr int kHeight = 61;

// Every kind of stroke, fill and picture a drawing can ask for, much of it reaching past the edges.
void Drawing(CDC* dc)
{
    // The first fill starts left of the picture and runs below row 60, the second starts above it
    // and runs past column 96, so between them all four edges have to clip.
    dc->FillSolidRect(RECT{-20, 50, 30, 200}, RGB(128, 128, 128));
    dc->FillSolidRect(RECT{60, -5, 200, 12}, RGB(0, 0, 200));
    int colour = 0;
    for (const int style : {PS_SOLID, PS_DASH, PS_DOT}) {
        for (int width = 1; width <= 5; width += 2) {
            // Nine passes give nine different greens: 0, 40, 80 up to 240, then 280 % 256 = 24 and
            // 64. A stroke drawn with the wrong pen therefore shows in the comparison.
            CPen pen(style, width, RGB(200, colour * 40 % 256, 30));
            CPen* old = dc->SelectObject(&pen);
            const int shift = colour * 7;
            dc->MoveTo(-30 + shift, -10);
            dc->LineTo(kWidth + 40, kHeight + 15 - shift);
            dc->LineTo(shift, kHeight / 2);
            dc->LineTo(kWidth / 2, shift);
            dc->LineTo(kWidth / 2, kHeight + 30);
            // The pen is destroyed at the end of this pass, so it must be out of dc first.
            dc->SelectObject(old);
            ++colour;
        }
    }
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(dc));
    CBitmap quad;
    ASSERT_TRUE(quad.LoadBitmap(testres::IDB_QUAD));
    CBitmap* old = memory.SelectObject(&quad);
    EXPECT_TRUE(dc->BitBlt(5, 5, 2, 2, &memory, 0, 0, SRCCOPY));
    // Placed on the last pixel, so the bitmap's top left pixel is all that can land.
    EXPECT_TRUE(dc->BitBlt(kWidth - 1, kHeight - 1, 800, 600, &memory, 0, 0, SRCCOPY));
    // Lines, fills and pictures through a mapping that stretches by uneven factors.
    dc->SetMapMode(MM_ANISOTROPIC);
    // One unit becomes 7/3 pixels across and 5/2 down: the line's start 3, 20 falls on 7, 50,
    // while the fill's left edge 25 falls between pixels at 58.33.
    dc->SetViewportExt(7 * 800, 5 * 600);
    dc->SetWindowExt(3 * 800, 2 * 600);
    dc->MoveTo(3, 20);
    dc->LineTo(40, 2);
    dc->FillSolidRect(RECT{25, 17, 29, 19}, RGB(0, 160, 0));
    EXPECT_TRUE(dc->BitBlt(8, 3, 800, 600, &memory, 0, 0, SRCCOPY));
    EXPECT_TRUE(dc->BitBlt(38, 21, 800, 600, &memory, 1, 0, SRCCOPY));
    // quad is declared after memory and so destroyed before it; memory must have let go of it by
    // then.
    memory.SelectObject(old);
}

// Rows top to top + rows of the drawing, drawn straight onto white pixels.
std::vector<std::uint32_t> RasterRows(int top, int rows, bool* pMissed = nullptr)
{
    // Each white word has 0xFF in its top byte too, because the test compares whole words with
    // those of the painter's image.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * rows, 0xFFFFFFFFu);
    const PixelBlock block{pixels.data(), kWidth, top, rows, kWidth};
    auto target = std::make_unique<RasterTarget>(block, nullptr);
    // Moving the unique_ptr does not move the RasterTarget itself, so this reference stays good as
    // long as dc keeps the target. Missed() is read before dc goes.
    const RasterTarget& raster = *target;
    CDC dc(std::move(target));
    Drawing(&dc);
    if (pMissed)
        *pMissed = raster.Missed();
    return pixels;
}

std::vector<std::uint32_t> PainterRows(int top, int rows)
{
    const QImage image = RenderRowsToImage(kWidth, top, rows, Drawing);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        // Copied line by line, because a QImage line is reached through constScanLine and only its
        // width counts as pixels.
        pixels.insert(pixels.end(), line, line + image.width());
    }
    return pixels;
}

}  // namespace

TEST(RasterTarget, DrawsThePaintersPixelsWholeAndInBlocksOfRows)
{
    const struct {
        int top;
        int rows;
    } blocks[] = {{0, kHeight}, {0, 1}, {1, 7}, {17, 13}, {kHeight - 1, 1}, {30, kHeight - 30}};
    for (const auto& b : blocks) {
        // Starts as true, so a run that never wrote its answer would fail below.
        bool bMissed = true;
        const std::vector<std::uint32_t> raster = RasterRows(b.top, b.rows, &bMissed);
        const std::vector<std::uint32_t> painter = PainterRows(b.top, b.rows);
        // The loop indexes both vectors by the size of the first, so unequal sizes must stop the
        // test here.
        ASSERT_EQ(raster.size(), painter.size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < raster.size(); ++i)
            differing += raster[i] != painter[i];
        EXPECT_EQ(differing, 0u) << "rows " << b.top << " + " << b.rows;
        EXPECT_FALSE(bMissed);
    }
}

TEST(RasterTarget, TextItCannotDrawIsAMiss)
{
    std::vector<std::uint32_t> pixels(16, 0xFFFFFFFFu);
    const PixelBlock block{pixels.data(), 4, 0, 4, 4};
    // Both background modes are tried, since filling the cell behind the text must not hide that
    // the text itself was not drawn.
    for (const int mode : {TRANSPARENT, OPAQUE}) {
        auto target = std::make_unique<RasterTarget>(block, nullptr);
        const RasterTarget& raster = *target;
        CDC dc(std::move(target));
        dc.SetBkMode(mode);
        dc.TextOut(0, 0, CString("x"));
        EXPECT_TRUE(raster.Missed()) << mode;
    }
}
