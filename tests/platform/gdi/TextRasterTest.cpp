// Text drawn from the faces' files without Qt must be the very pixels the painter draws, over
// any background and in any colour, for the faces and sizes the fallback fonts come in.
#include "TextRaster.h"

#include <QImage>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CDC.h"
#include "CFont.h"
#include "CPen.h"
#include "CString.h"
#include "FontFaceFiles.h"
#include "Fonts.h"
#include "GdiConstants.h"
#include "PainterDC.h"

namespace {

constexpr int kWidth = 760;
constexpr RECT kEverywhere{-(1 << 20), -(1 << 20), 1 << 20, 1 << 20};

// What the plot writes, with the faces' other letters, digits and marks, and some Polish.
const char* const kStrings[] = {
    "y",
    "x",
    "100 200 300 400 500 600 700 800 900",
    "-12 -25 25 12 0",
    "Programowanie obiektowe",
    "Zaliczenie 4. Przebieg nr 12",
    "Edmik Sinelog ReKOL gr.1",
    "AVAWAT Tj gjpqy |[]{}()@#$%^&*_+=~`'\"<>?/\\,;:!",
    "Współczynniki: ąęłóźżćńś ĄĘŁÓŹŻĆŃŚ ©®°±µ§¿",
};

const COLORREF kColours[] = {RGB(0, 0, 0), RGB(255, 0, 0), RGB(60, 138, 31), RGB(255, 255, 255)};

struct Style {
    bool bold;
    bool italic;
};

void PrintTo(const Style& style, std::ostream* os)
{
    *os << (style.bold ? "bold" : "regular") << (style.italic ? " italic" : "");
}

// The backgrounds text is drawn over: white, red, black, and white crossed by the plot's red curve
// and black axes at several slants.
enum class Ground { White, Red, Black, Lines };

void PaintGround(CDC* dc, Ground ground, int height)
{
    if (ground == Ground::Red || ground == Ground::Black) {
        dc->FillSolidRect(RECT{0, 0, kWidth, height}, ground == Ground::Red ? RGB(255, 0, 0) : RGB(0, 0, 0));
        return;
    }
    if (ground != Ground::Lines)
        return;
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* old = dc->SelectObject(&red);
    for (int x = 0; x < kWidth; x += 37) {
        dc->MoveTo(x, 0);
        dc->LineTo(x + height / 2, height);
    }
    dc->SelectObject(&black);
    for (int y = 3; y < height; y += 11) {
        dc->MoveTo(0, y);
        dc->LineTo(kWidth, y + 5);
    }
    dc->SelectObject(old);
}

// One line of text: where its cell's top-left goes, and how.
struct Line {
    int x;
    int y;
    const char* text;
    COLORREF colour;
};

// Every string in every colour, one under another, some starting left of the image and the last
// ones running out of its bottom.
std::vector<Line> Lines(int rowHeight)
{
    std::vector<Line> lines;
    int y = -rowHeight / 3;
    int x = -5;
    for (const COLORREF colour : kColours) {
        for (const char* text : kStrings) {
            lines.push_back({x, y, text, colour});
            y += rowHeight;
            // Odd steps, so that glyphs start at every column.
            x = (x + 7) % 23;
        }
    }
    return lines;
}

void MakeFont(CFont& font, int cellHeight, const Style& style)
{
    // The plot's own face names, which no machine has: the fallback faces draw them.
    ASSERT_TRUE(font.CreateFont(cellHeight, 0, 0, 0, style.bold ? FW_BOLD : FW_NORMAL, style.italic ? 1 : 0, 0, 0,
                                EASTEUROPE_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                DEFAULT_PITCH, "duza"));
}

PixelRows RowsOf(QImage& image)
{
    return PixelRows{reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
                     image.bytesPerLine() / 4};
}

// The first pixel that differs, with the count, or an empty string.
std::string Difference(const QImage& expected, const QImage& actual)
{
    int count = 0;
    std::string first;
    for (int y = 0; y < expected.height(); ++y) {
        const auto* expectedRow = reinterpret_cast<const std::uint32_t*>(expected.constScanLine(y));
        const auto* actualRow = reinterpret_cast<const std::uint32_t*>(actual.constScanLine(y));
        if (std::equal(expectedRow, expectedRow + expected.width(), actualRow))
            continue;
        for (int x = 0; x < expected.width(); ++x) {
            if (expected.pixel(x, y) != actual.pixel(x, y)) {
                if (count++ == 0) {
                    char text[96];
                    std::snprintf(text, sizeof text, "at %d,%d the painter has %08x, the raster %08x", x, y,
                                  expected.pixel(x, y), actual.pixel(x, y));
                    first = text;
                }
            }
        }
    }
    return count == 0 ? std::string() : std::to_string(count) + " pixels differ, first " + first;
}

class TextRasterTest : public ::testing::TestWithParam<Style> {
protected:
    // The em size in pixels and the baseline the painter uses for a cell height.
    ResolvedFace Resolve(const CFont& font, int cellHeight)
    {
        return m_faces.Resolve(DeviceFont{&font.GetParameters(), cellHeight, 0});
    }

    FontFaces m_faces;
};

// Cell heights from the smallest text up to the largest em size drawn without Qt; the plot's are 18 and 20.
TEST_P(TextRasterTest, DrawsThePaintersPixels)
{
    const Style style = GetParam();
    for (int cellHeight = 6; cellHeight <= 80; ++cellHeight) {
        CFont font;
        MakeFont(font, cellHeight, style);
        const ResolvedFace face = Resolve(font, cellHeight);
        if (face.pixelSize > TextRaster::kLargestPixelSize)
            continue;
        TextRaster raster(fonts::FallbackFaceFile(style.bold, style.italic), face.pixelSize);
        ASSERT_TRUE(raster.IsOpen()) << face.pixelSize;
        const std::vector<Line> lines = Lines(cellHeight + 2);
        const int height = std::max(40, (static_cast<int>(lines.size()) - 2) * (cellHeight + 2));
        for (const Ground ground : {Ground::White, Ground::Red, Ground::Black, Ground::Lines}) {
            const QImage painted = RenderToImage(kWidth, height, [&](CDC* dc) {
                PaintGround(dc, ground, height);
                CFont* old = dc->SelectObject(&font);
                dc->SetBkMode(TRANSPARENT);
                for (const Line& line : lines) {
                    dc->SetTextColor(line.colour);
                    dc->TextOut(line.x, line.y, CString(line.text));
                }
                dc->SelectObject(old);
            });
            QImage drawn = RenderToImage(kWidth, height, [&](CDC* dc) { PaintGround(dc, ground, height); });
            ASSERT_FALSE(painted.isNull());
            ASSERT_FALSE(drawn.isNull());
            for (const Line& line : lines) {
                ASSERT_TRUE(
                    raster.Draw(RowsOf(drawn), kEverywhere, line.x, line.y + face.baseline, line.text, line.colour))
                    << line.text;
            }
            ASSERT_EQ(Difference(painted, drawn), "")
                << "cell " << cellHeight << " (em " << face.pixelSize << "), bold " << style.bold << ", italic "
                << style.italic << ", ground " << static_cast<int>(ground);
        }
    }
}

// Text positions are sums of the glyphs' advances; the painter's own measure must agree to 1/64 pixel.
TEST_P(TextRasterTest, AdvancesAreThePaintersMeasure)
{
    const Style style = GetParam();
    for (const int cellHeight : {8, 18, 20, 33, 60}) {
        CFont font;
        MakeFont(font, cellHeight, style);
        const ResolvedFace face = Resolve(font, cellHeight);
        TextRaster raster(fonts::FallbackFaceFile(style.bold, style.italic), face.pixelSize);
        ASSERT_TRUE(raster.IsOpen());
        for (const char* text : kStrings) {
            const double painter = m_faces.Advance(DeviceFont{&font.GetParameters(), cellHeight, 0}, text);
            EXPECT_EQ(static_cast<double>(raster.Advance(text)) / 64, painter) << text << " at " << cellHeight;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Faces, TextRasterTest,
                         ::testing::Values(Style{false, false}, Style{false, true}, Style{true, false},
                                           Style{true, true}));

// Text the painter shapes other than glyph by glyph is left to it: ligatures, a soft hyphen it
// hides, a combining mark, a character the face lacks, and bytes that are not UTF-8.
TEST(TextRaster, LeavesShapedTextToThePainter)
{
    TextRaster raster(fonts::FallbackFaceFile(false, false), 15);
    ASSERT_TRUE(raster.IsOpen());
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(0xFFFFFFFFu);
    const QImage white = image;
    for (const char* text : {"office", "fluid", "fi", "ff",
                             "a\xC2\xAD"
                             "b",
                             "e\xCC\x81", "\xE4\xB8\xAD", "\t", "caf\xE9", "\xC3", "\xC0\x80"}) {
        EXPECT_FALSE(raster.DrawsLikeWindow(text)) << text;
        EXPECT_FALSE(raster.Draw(RowsOf(image), kEverywhere, 2, 20, text, RGB(0, 0, 0))) << text;
        EXPECT_EQ(raster.Advance(text), 0) << text;
    }
    EXPECT_EQ(image, white);
    for (const char* text : {"f i", "if", "lf", "", "Zaliczenie 4.", "\xC5\x82\xC3\xB3"})
        EXPECT_TRUE(raster.DrawsLikeWindow(text)) << text;
}

// Sizes the painter draws by outline, sizes below a pixel and files that are no face are not opened.
TEST(TextRaster, OpensOnlyFacesItDrawsLikeThePainter)
{
    const std::string file = fonts::FallbackFaceFile(false, false);
    EXPECT_TRUE(TextRaster(file, 1).IsOpen());
    EXPECT_TRUE(TextRaster(file, TextRaster::kLargestPixelSize).IsOpen());
    EXPECT_FALSE(TextRaster(file, TextRaster::kLargestPixelSize + 1).IsOpen());
    EXPECT_FALSE(TextRaster(file, 0).IsOpen());
    EXPECT_FALSE(TextRaster("/nonexistent/face.ttf", 12).IsOpen());
    EXPECT_FALSE(TextRaster("/dev/null", 12).IsOpen());
}

// A clip keeps every pixel outside it and draws inside it what the unclipped text has there.
TEST(TextRaster, ClipCutsTheSamePixels)
{
    TextRaster raster(fonts::FallbackFaceFile(false, true), 17);
    ASSERT_TRUE(raster.IsOpen());
    QImage whole(200, 40, QImage::Format_RGB32);
    whole.fill(0xFF336699u);
    const QImage ground = whole;
    ASSERT_TRUE(raster.Draw(RowsOf(whole), kEverywhere, 3, 25, "Programowanie", RGB(255, 255, 0)));
    ASSERT_NE(whole, ground);
    for (const RECT clip : {RECT{10, 5, 60, 21}, RECT{0, 0, 200, 40}, RECT{-50, -50, 7, 300}, RECT{150, 30, 140, 35}}) {
        QImage cut = ground;
        ASSERT_TRUE(raster.Draw(RowsOf(cut), clip, 3, 25, "Programowanie", RGB(255, 255, 0)));
        for (int y = 0; y < cut.height(); ++y) {
            for (int x = 0; x < cut.width(); ++x) {
                const bool inside = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
                ASSERT_EQ(cut.pixel(x, y), (inside ? whole : ground).pixel(x, y)) << x << "," << y;
            }
        }
    }
}

}  // namespace
