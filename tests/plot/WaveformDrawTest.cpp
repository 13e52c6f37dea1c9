/*
 * Checks what CWaveform draws, call by call, without a screen. Record lets the waveform draw into
 * a RecordingDC and sorts the result into axes, curve, ticks and texts by their order, so a
 * changed drawing order breaks the sorting as well as the tests that read it. Most tests compare
 * one such group with fixed coordinates for an 800 x 600 rectangle; the others vary the rectangle,
 * the coefficients or the device context's state. The last one goes through DrawInClientArea,
 * which sets up the mapping before it draws.
 */
#include "Sinelog1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "CBitmap.h"
#include "CBrush.h"
#include "CFont.h"
#include "CPen.h"
#include "CRect.h"
#include "GdiConstants.h"
#include "RecordingDC.h"
#include "ClientMapping.h"

namespace {

struct Segment {
    CPoint from;
    CPoint to;
};

struct PlacedText {
    CPoint at;
    std::string text;
};

// One drawing of the plot and what it put into the recording device context.
struct Drawing {
    // The three stroke groups are filled together or not at all; texts and records are filled in
    // either case.
    std::vector<DcStroke> axes;
    std::vector<DcStroke> curve;
    std::vector<DcStroke> ticks;
    std::vector<DcText> texts;
    std::vector<DcRecord> records;
};

// Draws once into a fresh context. The strokes, texts and records it returns hold pointers to
// pens, fonts and bitmaps that tests read after the context is gone, so the waveform should
// outlive the result.
Drawing Record(CWaveform& waveform, const CRect& rect)
{
    RecordingDC dc;
    waveform.Draw(&dc, rect);
    Drawing drawing;
    const std::vector<DcStroke> strokes = dc.GetStrokes();
    // Six axis strokes, 999 curve lines, then two strokes for each of nine ticks.
    EXPECT_EQ(strokes.size(), 6u + 999u + 18u);
    // An EXPECT doesn't leave the function, and an ASSERT can't be used where a value is returned.
    // The check is therefore repeated before the list is split, and on a wrong count the groups
    // stay empty for the callers to notice.
    if (strokes.size() == 6u + 999u + 18u) {
        drawing.axes.assign(strokes.begin(), strokes.begin() + 6);
        drawing.curve.assign(strokes.begin() + 6, strokes.begin() + 6 + 999);
        drawing.ticks.assign(strokes.begin() + 6 + 999, strokes.end());
    }
    drawing.texts = dc.GetTexts();
    drawing.records = dc.GetRecords();
    return drawing;
}

// Joins the lines back into points: the start of the first line and the end of each one, so 999
// lines give 1000 points. An empty curve gives no points.
std::vector<CPoint> CurvePoints(const Drawing& drawing)
{
    std::vector<CPoint> points;
    if (drawing.curve.empty())
        return points;
    points.push_back(drawing.curve.front().from);
    for (const DcStroke& stroke : drawing.curve)
        points.push_back(stroke.to);
    return points;
}

// Recognises the y labels by their column alone. The other texts stand at x 18, 785, 550 or under
// the ticks from 88 on, so a moved label column would empty this list.
std::vector<std::string> YLabels(const Drawing& drawing)
{
    std::vector<std::string> labels;
    for (const DcText& text : drawing.texts)
        if (text.at.x == 15)
            labels.push_back(text.text);
    return labels;
}

// Each test gets a new fixture and with it a waveform with its default coefficients, so a test
// that changes them doesn't affect the others.
class WaveformDraw : public ::testing::Test {
protected:
    CWaveform m_waveform;
};

TEST_F(WaveformDraw, AxesAndArrowHeadsAtTheReferencePositions)
{
    const Drawing drawing = Record(m_waveform, CRect(0, 0, 800, 600));
    // In drawing order: the x axis, the y axis, then two strokes for each arrow head, starting at
    // the tip and running 4 units back and 4 to the side.
    const Segment expected[] = {
        {{5, 300}, {790, 300}},   {{10, 10}, {10, 590}}, {{790, 300}, {786, 296}},
        {{790, 300}, {786, 304}}, {{10, 10}, {6, 14}},   {{10, 10}, {14, 14}},
    };
    ASSERT_EQ(drawing.axes.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(drawing.axes[i].from, expected[i].from) << "stroke " << i;
        EXPECT_EQ(drawing.axes[i].to, expected[i].to) << "stroke " << i;
        EXPECT_EQ(drawing.axes[i].pen->GetColor(), RGB(0, 0, 0));
        EXPECT_EQ(drawing.axes[i].pen->GetWidth(), 1);
    }
}

TEST_F(WaveformDraw, CurveIsOneMoveAndNineHundredNinetyNineRedLines)
{
    const Drawing drawing = Record(m_waveform, CRect(0, 0, 800, 600));
    const std::vector<CPoint> points = CurvePoints(drawing);
    ASSERT_EQ(points.size(), 1000u);
    EXPECT_EQ(points.front(), CPoint(11, 108));
    EXPECT_EQ(points.back().x, 791);
    // Samples count from 1, so sample 100 is points[99]. Each hundred samples advance 78 units:
    // sample 100 lies at 89 and sample 1000 at 791.
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(points[100 * i - 1].x, 78 * i + 11) << "sample " << 100 * i;
    const auto [lowest, highest] =
        std::minmax_element(points.begin(), points.end(), [](const CPoint& a, const CPoint& b) { return a.y < b.y; });
    // The curve is scaled to fill the height: its extremes are 580 units apart, ten tick distances
    // of 58.
    EXPECT_EQ(lowest->y, 11);
    EXPECT_EQ(highest->y, 591);
    for (const DcStroke& stroke : drawing.curve)
        EXPECT_EQ(stroke.pen->GetColor(), RGB(255, 0, 0));

    // The red pen is selected twice, on entry and for the curve; from there to the first text
    // there is exactly one move.
    const auto& records = drawing.records;
    // The pen is recognised by its address, not its colour. The curve can't be empty here, as 1000
    // points were asserted above.
    const CPen* red = drawing.curve.front().pen;
    auto isRed = [&](const DcRecord& r) { return r.call == DcCall::SelectPen && r.object == red; };
    const auto first = std::find_if(records.begin(), records.end(), isRed);
    ASSERT_NE(first, records.end());
    // If the pen were selected only once, this and the next search would both end at the end of
    // the list, both counts would be 0 and the test would fail.
    const auto second = std::find_if(first + 1, records.end(), isRed);
    const auto firstText =
        std::find_if(second, records.end(), [](const DcRecord& r) { return r.call == DcCall::TextOut; });
    // A single move before 999 lines means that the curve is drawn in one run, with no gap and no
    // restart.
    EXPECT_EQ(std::count_if(second, firstText, [](const DcRecord& r) { return r.call == DcCall::MoveTo; }), 1);
    EXPECT_EQ(std::count_if(second, firstText, [](const DcRecord& r) { return r.call == DcCall::LineTo; }), 999);
}

TEST_F(WaveformDraw, TicksAndLabelsAtTheReferencePositions)
{
    const Drawing drawing = Record(m_waveform, CRect(0, 0, 800, 600));
    // Ticks divide each axis into tenths from 10 on: 10 + 58 * i downwards and 10 + 78 * i to the
    // right, for i from 1 to 9.
    const int ty[] = {68, 126, 184, 242, 300, 358, 416, 474, 532};
    const int tx[] = {88, 166, 244, 322, 400, 478, 556, 634, 712};
    ASSERT_EQ(drawing.ticks.size(), 18u);
    for (int i = 0; i < 9; ++i) {
        // Ticks come in pairs, one across the y axis and then one across the x axis, so pair i
        // starts at index 2 * i. Each reaches 2 units to either side of its axis.
        EXPECT_EQ(drawing.ticks[2 * i].from, CPoint(8, ty[i]));
        EXPECT_EQ(drawing.ticks[2 * i].to, CPoint(12, ty[i]));
        EXPECT_EQ(drawing.ticks[2 * i + 1].from, CPoint(tx[i], 298));
        EXPECT_EQ(drawing.ticks[2 * i + 1].to, CPoint(tx[i], 302));
        EXPECT_EQ(drawing.ticks[2 * i].pen->GetColor(), RGB(0, 0, 0));
    }

    // The order matters as well as the places: the axis letters, nine x labels, eight y labels,
    // three captions. The y labels alternate between the upper and the lower half, and the tick at
    // 300, where the axes cross, has none.
    const PlacedText expected[] = {
        {{18, 1}, "y"},
        {{785, 305}, "x"},
        {{88, 310}, "100"},
        {{166, 310}, "200"},
        {{244, 310}, "300"},
        {{322, 310}, "400"},
        {{400, 310}, "500"},
        {{478, 310}, "600"},
        {{556, 310}, "700"},
        {{634, 310}, "800"},
        {{712, 310}, "900"},
        {{15, 68}, "8"},
        {{15, 358}, "-2"},
        {{15, 126}, "6"},
        {{15, 416}, "-4"},
        {{15, 184}, "4"},
        {{15, 474}, "-6"},
        {{15, 242}, "2"},
        {{15, 532}, "-8"},
        {{550, 530}, "Programowanie obiektowe"},
        {{550, 545}, "Zaliczenie 4. Przebieg nr 12"},
        {{550, 560}, "Edmik Sinelog ReKOL gr.1"},
    };
    ASSERT_EQ(drawing.texts.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(drawing.texts[i].at, expected[i].at) << "text " << i;
        EXPECT_EQ(drawing.texts[i].text, expected[i].text) << "text " << i;
    }
}

TEST_F(WaveformDraw, LettersAndCaptionsUseTheLargeFontAndLabelsTheSmallOne)
{
    const Drawing drawing = Record(m_waveform, CRect(0, 0, 800, 600));
    ASSERT_EQ(drawing.texts.size(), 22u);
    for (std::size_t i = 0; i < drawing.texts.size(); ++i) {
        const FontParameters& font = drawing.texts[i].font->GetParameters();
        // The 22 texts are 2 letters, 9 x labels, 8 y labels and 3 captions, so the small font
        // covers the indices 2 to 18.
        const bool large = i < 2 || i >= 19;
        EXPECT_EQ(font.height, large ? 20 : 18) << "text " << i;
        EXPECT_EQ(font.italic, large) << "text " << i;
        EXPECT_EQ(font.weight, FW_NORMAL);
        EXPECT_EQ(font.charSet, EASTEUROPE_CHARSET);
        EXPECT_EQ(font.faceName, large ? "duza" : "mala");
    }
}

TEST_F(WaveformDraw, EmblemIsCopiedFromAMemoryContextLast)
{
    const Drawing drawing = Record(m_waveform, CRect(0, 0, 800, 600));
    const auto blit = std::find_if(drawing.records.begin(), drawing.records.end(),
                                   [](const DcRecord& r) { return r.call == DcCall::BitBlt; });
    ASSERT_NE(blit, drawing.records.end());
    // Target corner, size, source corner and raster operation. The size asked for is the whole 800
    // x 600 drawing, though the emblem itself is only 85 x 70 and from 710, 517 ends at 795, 587.
    const std::vector<long long> args = {710, 517, 800, 600, 0, 0, static_cast<long long>(SRCCOPY)};
    EXPECT_EQ(blit->args, args);
    ASSERT_NE(blit->object, nullptr);
    ASSERT_NE(blit->sourceBitmap, nullptr);
    // After the copy only the restoring selections of pen and brush follow.
    const std::vector<DcCall> tail = {DcCall::SelectPen, DcCall::SelectBrush};
    // Compares the whole rest of the list, so any drawing added after the emblem fails here, as
    // does restoring the brush before the pen.
    std::vector<DcCall> after;
    for (auto it = blit + 1; it != drawing.records.end(); ++it)
        after.push_back(it->call);
    EXPECT_EQ(after, tail);

    const auto* emblem = static_cast<const CBitmap*>(blit->sourceBitmap);
    EXPECT_EQ(emblem->GetSize().cx, 85);
    EXPECT_EQ(emblem->GetSize().cy, 70);
}

TEST_F(WaveformDraw, RestoresPenAndBrushAndLeavesTheLargeFontSelected)
{
    // Uses its own context rather than Record, because the pen and brush must be selected before
    // the drawing and the state read after it. Their unusual width and colours can't be mistaken
    // for those of the drawing.
    RecordingDC dc;
    CPen pen(PS_SOLID, 3, RGB(1, 2, 3));
    CBrush brush(RGB(4, 5, 6));
    dc.SelectObject(&pen);
    dc.SelectObject(&brush);
    m_waveform.Draw(&dc, CRect(0, 0, 800, 600));
    EXPECT_EQ(dc.GetCurrentPen(), &pen);
    EXPECT_EQ(dc.GetCurrentBrush(), &brush);
    ASSERT_NE(dc.GetCurrentFont(), nullptr);
    // Unlike pen and brush, the font is not put back: the captions' large one stays selected, and
    // the background mode stays transparent.
    EXPECT_EQ(dc.GetCurrentFont()->GetParameters().faceName, "duza");
    EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
    // The white brush was selected while drawing, the white pen never was.
    const auto& records = dc.GetRecords();
    EXPECT_TRUE(std::any_of(records.begin(), records.end(), [](const DcRecord& r) {
        return r.call == DcCall::SelectBrush && static_cast<const CBrush*>(r.object)->GetColor() == RGB(255, 255, 255);
    }));
    EXPECT_FALSE(std::any_of(records.begin(), records.end(), [](const DcRecord& r) {
        return r.call == DcCall::SelectPen && static_cast<const CPen*>(r.object)->GetColor() == RGB(255, 255, 255);
    }));
}

TEST_F(WaveformDraw, OffsetRectangleDrawsWhatTheOriginDraws)
{
    const Drawing atOrigin = Record(m_waveform, CRect(0, 0, 800, 600));
    // Also 800 x 600, but with its corner at -300, 250. Identical arguments show that only width
    // and height count and that the corner is not added to the coordinates.
    const Drawing offset = Record(m_waveform, CRect(-300, 250, 500, 850));
    ASSERT_EQ(atOrigin.records.size(), offset.records.size());
    for (std::size_t i = 0; i < atOrigin.records.size(); ++i) {
        EXPECT_EQ(atOrigin.records[i].call, offset.records[i].call) << i;
        EXPECT_EQ(atOrigin.records[i].args, offset.records[i].args) << i;
        EXPECT_EQ(atOrigin.records[i].text, offset.records[i].text) << i;
    }
}

TEST_F(WaveformDraw, OddHeightTruncatesItsHalf)
{
    // Half of 601 is 300.5 and is cut to 300, so the x axis stays where it was. What is measured
    // from the bottom moves by one: the y axis ends at 591 and the last caption stands at 561,
    // while the ticks and labels keep their places.
    const Drawing drawing = Record(m_waveform, CRect(0, 0, 800, 601));
    ASSERT_EQ(drawing.axes.size(), 6u);
    EXPECT_EQ(drawing.axes[0].from, CPoint(5, 300));
    EXPECT_EQ(drawing.axes[0].to, CPoint(790, 300));
    EXPECT_EQ(drawing.axes[1].to, CPoint(10, 591));
    EXPECT_EQ(drawing.ticks[16].from, CPoint(8, 532));
    EXPECT_EQ(drawing.ticks[1].from, CPoint(88, 298));
    const auto lowerLabel =
        std::find_if(drawing.texts.begin(), drawing.texts.end(), [](const DcText& t) { return t.text == "-2"; });
    ASSERT_NE(lowerLabel, drawing.texts.end());
    EXPECT_EQ(lowerLabel->at, CPoint(15, 358));
    EXPECT_EQ(drawing.texts.back().at, CPoint(550, 561));
}

struct DegenerateCase {
    const char* name;
    std::array<double, 6> coef;
    int curveY;  // where every curve point lies
};

// In floating point 0/0 and infinity/infinity give NaN, and a finite value over infinity gives 0.
// That fits the last column: 0 where no position can be worked out, and 300, the x axis, where
// finite values meet an infinite range. The coefficient 1.798e305 is chosen for its edge: times
// 999 it is still a finite double, times 1000 it overflows.
const DegenerateCase kDegenerate[] = {
    {"range 0: all values zero", {0, 10, 0, 10, 0, 10}, 0},
    {"range NaN: all coefficients zero", {0, 0, 0, 0, 0, 0}, 0},
    {"range NaN: D < 0", {10, 10, 10, -1, 10, 10}, 0},
    {"range NaN: only the last value NaN", {10, 10, 10, 1.798e305, 10, 10}, 0},
    {"range infinite: every value infinite", {10, 0, 10, 10, 10, 10}, 0},
    {"range infinite: finite values on the axis", {1e200, 1, 0, 10, 0, 10}, 300},
};

TEST_F(WaveformDraw, DegenerateRangesDrawFlatCurvesAndZeroLabels)
{
    const Drawing reference = Record(m_waveform, CRect(0, 0, 800, 600));
    for (const auto& c : kDegenerate) {
        // A new waveform for each row, so nothing carries over from the row before; the reference
        // keeps the defaults.
        CWaveform waveform;
        waveform.SetCoefficients(c.coef[0], c.coef[1], c.coef[2], c.coef[3], c.coef[4], c.coef[5]);
        const Drawing drawing = Record(waveform, CRect(0, 0, 800, 600));
        const std::vector<CPoint> points = CurvePoints(drawing);
        ASSERT_EQ(points.size(), 1000u) << c.name;
        EXPECT_TRUE(std::all_of(points.begin(), points.end(), [&](const CPoint& p) { return p.y == c.curveY; }))
            << c.name;
        EXPECT_EQ(points.front().x, 11) << c.name;
        EXPECT_EQ(points.back().x, 791) << c.name;
        // All eight labels are still written, each as 0, so the number of texts stays the same.
        EXPECT_EQ(YLabels(drawing), std::vector<std::string>(8, "0")) << c.name;

        // Axes, ticks, x labels, captions and emblem do not depend on the coefficients.
        ASSERT_EQ(drawing.ticks.size(), reference.ticks.size()) << c.name;
        for (std::size_t i = 0; i < drawing.ticks.size(); ++i)
            EXPECT_EQ(drawing.ticks[i].from, reference.ticks[i].from) << c.name;
        for (std::size_t i = 0; i < drawing.axes.size(); ++i)
            EXPECT_EQ(drawing.axes[i].to, reference.axes[i].to) << c.name;
        ASSERT_EQ(drawing.texts.size(), reference.texts.size()) << c.name;
        for (std::size_t i = 0; i < drawing.texts.size(); ++i) {
            // Leaves out the y labels, which are the texts that change with the coefficients.
            if (drawing.texts[i].at.x != 15) {
                EXPECT_EQ(drawing.texts[i].text, reference.texts[i].text) << c.name;
            }
        }
    }
}

TEST_F(WaveformDraw, HugeLabelsAndExtentsSaturateInsteadOfOverflowing)
{
    // An amplitude of this size puts the labels beyond the range of int. The first belongs to the
    // upper half and stops at the largest int, the second to the lower half and stops at the
    // smallest.
    m_waveform.SetCoefficients(1e12, 1, 0, 10, 0, 10);
    const Drawing labels = Record(m_waveform, CRect(0, 0, 800, 600));
    const std::vector<std::string> texts = YLabels(labels);
    ASSERT_EQ(texts.size(), 8u);
    EXPECT_EQ(texts.front(), "2147483647");
    EXPECT_EQ(texts[1], "-2147483648");

    RecordingDC dc;
    // With the largest possible width and height only the number of strokes is checked: the
    // drawing must run to its end, wherever the points land.
    m_waveform.Draw(&dc, CRect(0, 0, 2147483647, 2147483647));
    EXPECT_EQ(dc.GetStrokes().size(), 6u + 999u + 18u);
}

TEST(ClientMapping, MapsTheClientAreaOntoEightHundredBySixHundred)
{
    CWaveform waveform;
    const Drawing reference = Record(waveform, CRect(0, 0, 800, 600));

    RecordingDC dc;
    // Passed on as device pixels and changed in place: after the call it holds the logical
    // rectangle that the waveform was drawn in.
    CRect client(0, 0, 1000, 700);
    DrawInClientArea(&dc, waveform, client);
    EXPECT_EQ(client, CRect(0, 0, 800, 600));
    const auto& records = dc.GetRecords();
    ASSERT_GE(records.size(), 5u);
    // The order is part of the check: mode and extents must be set before DPtoLP can turn 1000 x
    // 700 into 800 x 600. The brush selection that follows is the first call of the drawing
    // itself.
    EXPECT_EQ(records[0].call, DcCall::SetMapMode);
    EXPECT_EQ(records[0].args, std::vector<long long>{MM_ANISOTROPIC});
    EXPECT_EQ(records[1].call, DcCall::SetViewportExt);
    EXPECT_EQ(records[1].args, (std::vector<long long>{1000, 700}));
    EXPECT_EQ(records[2].call, DcCall::SetWindowExt);
    EXPECT_EQ(records[2].args, (std::vector<long long>{800, 600}));
    EXPECT_EQ(records[3].call, DcCall::DPtoLP);
    EXPECT_EQ(records[3].result, (std::vector<long long>{0, 0, 800, 600}));
    EXPECT_EQ(records[4].call, DcCall::SelectBrush);

    const std::vector<DcStroke> strokes = dc.GetStrokes();
    ASSERT_EQ(strokes.size(), 6u + 999u + 18u);
    // Stroke 6 is the first curve line, after the six axis strokes. It starts at the same point as
    // in a direct 800 x 600 drawing, so the client size changes the mapping and not the
    // coordinates.
    EXPECT_EQ(strokes[6].from, CPoint(11, 108));
    EXPECT_EQ(dc.GetTexts().size(), reference.texts.size());
}

}  // namespace
