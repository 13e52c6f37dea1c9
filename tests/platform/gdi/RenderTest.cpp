/*
 * Draws small scenes through a CDC into images and reads the pixels back, to pin down where lines,
 * text and copied bitmaps land and in which colours. A scene is a callback given to RenderToImage;
 * it sets its mapping, pens and fonts, and the checks run on the returned image. Two parameterized
 * fixtures run tables of line and text cases, and small helpers tell ink from background, stretch
 * the mapping and make fonts. Fonts loaded by one test stay loaded for later ones, which matters
 * to the test that counts them.
 */
#include <QColor>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>

#include <ostream>
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "TestResources.h"
#include "CBitmap.h"
#include "CDC.h"
#include "CFont.h"
#include "CPen.h"
#include "CString.h"
#include "GdiConstants.h"
#include "FallbackFaces.h"
#include "Fonts.h"
#include "PainterDC.h"
#include "LineStrokes.h"

namespace {

// Partly covered edge pixels count as ink only when darker than middle grey: 127 is dark, 128 is
// not. Pure red is dark as well, as qGray makes it 87.
bool IsDark(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

// Stricter than not being dark: a faintly tinted pixel is neither white nor dark.
bool IsWhite(const QImage& image, int x, int y)
{
    return image.pixel(x, y) == qRgb(255, 255, 255);
}

int DarkPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += IsDark(image, x, y) ? 1 : 0;
        }
    }
    return count;
}

// First and last rows holding a dark pixel, or -1.
std::pair<int, int> InkRows(const QImage& image)
{
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (IsDark(image, x, y)) {
                // The first row is set once, the last is overwritten by each later inked row. One
                // dark pixel settles a row, hence the break.
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

// Only the ratio of the extents counts, so 800 and 600 cancel out: with factors of 2 the point 10,
// 20 lands on pixel 20, 40.
void Stretch(CDC* dc, int factorX, int factorY)
{
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetViewportExt(800 * factorX, 600 * factorY);
    dc->SetWindowExt(800, 600);
}

// A failed ASSERT leaves only this helper; the caller carries on with the font as it is. ASSERT
// also needs a function that returns void.
void MakeFont(CFont& font, int height, LPCTSTR face, BYTE italic = 0, int weight = FW_NORMAL, BYTE underline = 0)
{
    ASSERT_TRUE(font.CreateFont(height, 0, 0, 0, weight, italic, underline, 0, EASTEUROPE_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face));
}

TEST(Render, SessionIsOffscreen)
{
    ASSERT_NE(qGuiApp, nullptr);
    EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
}

// The two points are in logical units, before scaling. The pixel spans include both their ends.
struct LineCase {
    const char* what;
    int scale;
    int penWidth;
    POINT from;
    POINT to;
    // Device pixels: the inked span along the line and the rows (or columns) across it.
    int alongFirst;
    int alongLast;
    int acrossFirst;
    int acrossLast;
    bool horizontal;
};

// GoogleTest finds this overload by the argument's type and names the case with it instead of
// dumping its bytes.
void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.what;
}

class LinePixels : public ::testing::TestWithParam<LineCase> {};

TEST_P(LinePixels, LinesAreCrispAndLeaveOutTheLastPixel)
{
    const LineCase c = GetParam();
    const QImage image = RenderToImage(200, 150, [&](CDC* dc) {
        Stretch(dc, c.scale, c.scale);
        CPen pen(PS_SOLID, c.penWidth, RGB(0, 0, 0));
        CPen* old = dc->SelectObject(&pen);
        dc->MoveTo(c.from.x, c.from.y);
        dc->LineTo(c.to.x, c.to.y);
        dc->SelectObject(old);
    });
    ASSERT_FALSE(image.isNull());
    // The area looked at is two pixels larger on every side, so a line that is too long, too thick
    // or shifted fails as surely as one with gaps.
    for (int along = c.alongFirst - 2; along <= c.alongLast + 2; ++along) {
        for (int across = c.acrossFirst - 2; across <= c.acrossLast + 2; ++across) {
            const int x = c.horizontal ? along : across;
            const int y = c.horizontal ? across : along;
            const bool inside =
                along >= c.alongFirst && along <= c.alongLast && across >= c.acrossFirst && across <= c.acrossLast;
            // Exact black or exact white is demanded, so a smoothed edge fails.
            EXPECT_EQ(image.pixel(x, y), inside ? qRgb(0, 0, 0) : qRgb(255, 255, 255))
                << c.what << " at " << x << "," << y;
        }
    }
}

// At 2:1 the line from 10 to 30 covers columns 20 to 59, as the end, 60, is left out. Its pen of
// width 1 becomes two pixels around row 40, which are rows 39 and 40; width 0 does not scale and
// keeps row 40 alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinePixels,
    ::testing::Values(LineCase{"horizontal 1:1", 1, 1, {10, 20}, {30, 20}, 10, 29, 20, 20, true},
                      LineCase{"vertical 1:1", 1, 1, {40, 5}, {40, 25}, 5, 24, 40, 40, false},
                      LineCase{"horizontal 2:1, two pixels thick", 2, 1, {10, 20}, {30, 20}, 20, 59, 39, 40, true},
                      LineCase{"width 0 stays one pixel", 2, 0, {10, 20}, {30, 20}, 20, 59, 40, 40, true}));

// The painter fills what the line rule gives in every direction: the start pixel and not the end one.
TEST(Render, StrokesInEveryDirectionFillTheClassicPixels)
{
    for (const LineStroke& stroke : LineStrokes()) {
        const QImage image = RenderToImage(50, 50, [&stroke](CDC* dc) {
            dc->MoveTo(stroke.from.x, stroke.from.y);
            dc->LineTo(stroke.to.x, stroke.to.y);
        });
        ASSERT_FALSE(image.isNull());
        // Collecting every pixel that is not white means stray pixels anywhere in the image break
        // the comparison, not just missing ones.
        std::set<std::pair<int, int>> dark;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                    EXPECT_EQ(image.pixel(x, y), qRgb(0, 0, 0)) << stroke.what;
                    dark.emplace(x, y);
                }
        EXPECT_EQ(dark, PixelSet(stroke.pixels)) << stroke.what;
    }
}

TEST(Render, PenColourIsExact)
{
    const QImage image = RenderToImage(50, 50, [](CDC* dc) {
        CPen red(PS_SOLID, 1, RGB(255, 0, 0));
        dc->SelectObject(&red);
        dc->MoveTo(0, 10);
        dc->LineTo(40, 10);
        // red ends with this callback, so the stock pen takes its place in dc first.
        dc->SelectObject(CPen::GetStockPen());
    });
    EXPECT_EQ(image.pixel(5, 10), qRgb(255, 0, 0));
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    EXPECT_EQ(image.pixel(5, 30), qRgb(255, 255, 255));
}

// Two billion still fits a 32-bit int, but the line's length of four billion does not, nor does a
// coordinate multiplied by the scale of 1000. The visible part must come out right all the same.
TEST(Render, HugeCoordinatesDrawQuickly)
{
    const QImage image = RenderToImage(100, 60, [](CDC* dc) {
        Stretch(dc, 1000, 1000);
        CPen hairline(PS_SOLID, 0, RGB(0, 0, 0));
        CPen* old = dc->SelectObject(&hairline);
        dc->MoveTo(-2000000000, 0);
        dc->LineTo(2000000000, 0);
        dc->SelectObject(old);
        // Back to one pixel per unit; under the scale of 1000, row 30 would be far below the
        // image.
        dc->SetMapMode(MM_TEXT);
        dc->MoveTo(-2000000000, 30);
        dc->LineTo(2000000000, 30);
        dc->TextOut(2000000000, 2000000000, CString("far"));
    });
    EXPECT_TRUE(IsDark(image, 0, 0));
    EXPECT_TRUE(IsDark(image, 99, 0));
    EXPECT_TRUE(IsDark(image, 0, 30));
    EXPECT_TRUE(IsDark(image, 99, 30));
    EXPECT_TRUE(IsWhite(image, 50, 50));
}

// The point and height are logical. Only the vertical scale varies, so columns can be compared
// with at.x directly.
struct TextCase {
    int scaleY;
    POINT at;
    int height;
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << "height " << c.height << " at " << c.at.x << "," << c.at.y << " scale " << c.scaleY;
}

class TextCell : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextCell, TopLeftOfTheCellIsAtThePoint)
{
    const TextCase c = GetParam();
    const QImage image = RenderToImage(400, 300, [&](CDC* dc) {
        Stretch(dc, 1, c.scaleY);
        CFont font;
        MakeFont(font, c.height, "duza");
        dc->SelectObject(&font);
        dc->SetBkMode(TRANSPARENT);
        // The H shows where capitals begin, the g and j how far descenders reach.
        dc->TextOut(c.at.x, c.at.y, CString("Hgj"));
        dc->SelectObject(CFont::GetStockFont());
    });
    // For the case at 50, 40 with height 20 and scale 2, top is 80 and cell 40: ink must start in
    // rows 80 to 90 and end in rows 110 to 120.
    const int top = c.at.y * c.scaleY;
    const int cell = c.height * c.scaleY;
    const auto [first, last] = InkRows(image);
    // InkRows gives -1 for an image without ink, and the bounds below would then mean nothing.
    ASSERT_GE(first, 0);
    // Capitals start a little below the cell's top (room for accents); descenders end near its bottom.
    EXPECT_GE(first, top);
    EXPECT_LE(first, top + cell / 4);
    EXPECT_LE(last, top + cell);
    EXPECT_GE(last, top + cell * 3 / 4);
    int firstColumn = image.width();
    // Goes column by column from the left; the outer condition ends the search once a column has
    // been found.
    for (int x = 0; x < image.width() && firstColumn == image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (IsDark(image, x, y)) {
                firstColumn = x;
                break;
            }
        }
    }
    EXPECT_GE(firstColumn, c.at.x);
    EXPECT_LE(firstColumn, c.at.x + cell / 4);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextCell,
                         ::testing::Values(TextCase{1, {50, 40}, 20}, TextCase{1, {10, 100}, 18},
                                           TextCase{2, {50, 40}, 20}, TextCase{1, {30, 60}, 60}));

// Each call draws at the same place on a fresh image, so two results are equal exactly when the
// glyphs' pixels are, and callers may compare them whole.
QImage Glyph(const char* text, LPCTSTR face, BYTE italic = 0, int weight = FW_NORMAL, BYTE underline = 0)
{
    return RenderToImage(60, 40, [&](CDC* dc) {
        CFont font;
        MakeFont(font, 30, face, italic, weight, underline);
        dc->SelectObject(&font);
        dc->TextOut(5, 5, CString(text));
        dc->SelectObject(CFont::GetStockFont());
    });
}

TEST(Render, MissingFacesFallBackToDejaVuSansWithPolishLetters)
{
    EXPECT_EQ(FontResolver::FallbackFamily(), QStringLiteral("DejaVu Sans"));
    const QImage l = Glyph("ł", "duza");
    const QImage o = Glyph("ó", "mala");
    EXPECT_GT(DarkPixels(l), 20);
    EXPECT_GT(DarkPixels(o), 20);
    // Two different missing glyphs would both show the same empty box.
    EXPECT_NE(l, o);
    // An unknown face must give the very pixels that asking for the fallback family by name gives.
    EXPECT_EQ(Glyph("ł", "duza"), Glyph("ł", "no such face at all"));
    EXPECT_EQ(Glyph("ł", "duza"), Glyph("ł", "DejaVu Sans"));
}

// The faces Qt has been given from files, whatever their style.
int AddedFaces()
{
    int count = 0;
    // Only ids 0 to 15 are looked at; a face with a higher id would go uncounted.
    for (int id = 0; id < 16; ++id)
        count += QFontDatabase::applicationFontFamilies(id).isEmpty() ? 0 : 1;
    return count;
}

// A style's face is loaded by its first text, once.
TEST(Render, EachStyleOfTheFallbackFamilyIsLoadedByItsFirstTextOnce)
{
    // Bold and italic together is a style no other test here draws, so it is still unloaded
    // whatever order the tests run in. Using it elsewhere in this program could make the first
    // count fail.
    const int before = AddedFaces();
    EXPECT_GT(DarkPixels(Glyph("H", "duza", 1, FW_BOLD)), 20);
    EXPECT_EQ(AddedFaces(), before + 1);
    EXPECT_GT(DarkPixels(Glyph("I", "duza", 1, FW_BOLD)), 10);
    EXPECT_EQ(AddedFaces(), before + 1);
}

TEST(Render, WeightSlantAndUnderlineShow)
{
    const QImage plain = Glyph("H", "mala");
    EXPECT_GT(DarkPixels(Glyph("H", "mala", 0, FW_BOLD)), DarkPixels(plain));
    // Slanting moves ink rather than adding it, so the images are only required to differ, whereas
    // bold and underline must add dark pixels.
    EXPECT_NE(Glyph("H", "mala", 1), plain);
    EXPECT_GT(DarkPixels(Glyph("H", "mala", 0, FW_NORMAL, 1)), DarkPixels(plain));
}

TEST(Render, BlockCopyPlacesOnlyTheBitmapPixelsUnderTheScale)
{
    const QRgb grey = qRgb(128, 128, 128);
    const QImage image = RenderToImage(100, 80, [](CDC* dc) {
        // The ground is grey because one of the bitmap's pixels is white and would not show on a
        // white image. It is filled before Stretch, so its size is in device pixels.
        dc->FillSolidRect(RECT{0, 0, 100, 80}, RGB(128, 128, 128));
        Stretch(dc, 2, 2);
        CDC memory;
        ASSERT_TRUE(memory.CreateCompatibleDC(dc));
        CBitmap quad;
        ASSERT_TRUE(quad.LoadBitmap(testres::IDB_QUAD));
        CBitmap* old = memory.SelectObject(&quad);
        // Far more than the bitmap is asked for; only its 2 x 2 pixels may land.
        EXPECT_TRUE(dc->BitBlt(10, 20, 800, 600, &memory, 0, 0, SRCCOPY));
        // Starting at the source's last pixel leaves one to copy, the white one, which covers
        // columns 60 and 61 of rows 40 and 41.
        EXPECT_TRUE(dc->BitBlt(30, 20, 800, 600, &memory, 1, 1, SRCCOPY));
        memory.SelectObject(old);
    });
    // The first copy lands at 20, 40 and each source pixel covers 2 x 2, so it fills columns 20 to
    // 23 and rows 40 to 43. The grey entries lie just outside the two copies.
    const struct {
        int x;
        int y;
        QRgb colour;
    } expected[] = {
        {20, 40, qRgb(255, 0, 0)},
        {21, 41, qRgb(255, 0, 0)},
        {22, 40, qRgb(0, 255, 0)},
        {23, 41, qRgb(0, 255, 0)},
        {20, 42, qRgb(0, 0, 255)},
        {21, 43, qRgb(0, 0, 255)},
        {22, 42, qRgb(255, 255, 255)},
        {23, 43, qRgb(255, 255, 255)},
        {24, 40, grey},
        {20, 44, grey},
        {19, 40, grey},
        {20, 39, grey},
        {60, 40, qRgb(255, 255, 255)},
        {61, 41, qRgb(255, 255, 255)},
        {62, 40, grey},
        {60, 42, grey},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(image.pixel(e.x, e.y), e.colour) << e.x << "," << e.y;
    }
}

TEST(Render, ImagesThatCannotExistAreNull)
{
    // A width of zero and a size of ten billion pixels must both give a null image. With a size
    // that works, passing no drawing at all is allowed and leaves the image white.
    EXPECT_TRUE(RenderToImage(0, 10, nullptr).isNull());
    EXPECT_TRUE(RenderToImage(100000, 100000, nullptr).isNull());
    const QImage blank = RenderToImage(3, 2, nullptr);
    ASSERT_FALSE(blank.isNull());
    EXPECT_EQ(blank.pixel(2, 1), qRgb(255, 255, 255));
}

}  // namespace

namespace {

TEST(Render, EscapementTurnsTheTextCounterClockwise)
{
    const QImage image = RenderToImage(200, 200, [](CDC* dc) {
        CFont upward;
        // Escapement is counted in tenths of a degree, so 900 is a quarter turn.
        ASSERT_TRUE(upward.CreateFont(20, 0, 900, 900, FW_NORMAL, 0, 0, 0, EASTEUROPE_CHARSET, 0, 0, 0, 0, "mala"));
        dc->SelectObject(&upward);
        dc->TextOut(100, 150, CString("HHHHHH"));
        dc->SelectObject(CFont::GetStockFont());
    });
    // The bounds start inside out, so the first dark pixel sets all four; right stays at -1 if
    // nothing was inked.
    int left = image.width();
    int right = -1;
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (IsDark(image, x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    ASSERT_GE(right, 0);
    // Read bottom to top: the run goes up from the point and its cell lies to the right of it.
    EXPECT_GT(bottom - top, 3 * (right - left));
    // The text's point is 100, 150 and its cell is 20 high, which after the turn is its width:
    // columns 100 to 120, with one more allowed at the right.
    EXPECT_LE(bottom, 150);
    EXPECT_GE(left, 100);
    EXPECT_LE(right, 121);
}

}  // namespace
