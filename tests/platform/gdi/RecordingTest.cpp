/*
 * Checks that RecordingDC logs the calls made on it, in order, with their arguments, results and
 * the objects involved. The cases draw or convert as ordinary code would and then read the log
 * through GetRecords, or the digested views GetStrokes and GetTexts. Objects are compared by
 * address, so the pens, brushes, fonts and bitmaps must still be the same instances when the log
 * is inspected.
 */
#include <gtest/gtest.h>

#include "CBitmap.h"
#include "CBrush.h"
#include "CFont.h"
#include "CPen.h"
#include "CRect.h"
#include "CString.h"
#include "GdiConstants.h"
#include "RecordingDC.h"

namespace {

TEST(Recording, KeepsEveryCallInOrderWithItsArguments)
{
    RecordingDC dc;
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CBrush white(RGB(255, 255, 255));
    CFont font;
    font.CreateFont(20, 0, 0, 0, FW_NORMAL, 1, 0, 0, EASTEUROPE_CHARSET, 0, 0, 0, 0, "duza");

    // SelectObject hands back the object it replaces; keeping it allows the context to be restored
    // below, and gives the value expected in the record's previous field.
    CBrush* oldBrush = dc.SelectObject(&white);
    CPen* oldPen = dc.SelectObject(&red);
    dc.SetBkMode(TRANSPARENT);
    dc.SelectObject(&font);
    dc.MoveTo(5, 300);
    dc.LineTo(790, 300);
    dc.LineTo(786, 296);
    dc.TextOut(18, 1, CString("y"));
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);

    const auto& records = dc.GetRecords();
    const std::vector<DcCall> expected{DcCall::SelectBrush, DcCall::SelectPen,  DcCall::SetBkMode, DcCall::SelectFont,
                                       DcCall::MoveTo,      DcCall::LineTo,     DcCall::LineTo,    DcCall::TextOut,
                                       DcCall::SelectPen,   DcCall::SelectBrush};
    // A wrong count has to end the test here, because the loop and the fixed indexes below would
    // otherwise read past the end of the log.
    ASSERT_EQ(records.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(records[i].call, expected[i]) << "call " << i;
    }
    EXPECT_EQ(records[0].object, &white);
    EXPECT_EQ(records[0].previous, oldBrush);
    EXPECT_EQ(records[2].args, std::vector<long long>{TRANSPARENT});
    // The result holds the mode that was replaced; a fresh context starts with OPAQUE.
    EXPECT_EQ(records[2].result, std::vector<long long>{OPAQUE});
    EXPECT_EQ(records[4].args, (std::vector<long long>{5, 300}));
    EXPECT_EQ(records[7].text, "y");
    // Restoring a pen is logged like any other selection, with the roles swapped: the old pen is
    // now the object and the red one is the previous.
    EXPECT_EQ(records[8].object, oldPen);
    EXPECT_EQ(records[8].previous, &red);
    // The context ends with the pen and brush it started with.
    EXPECT_EQ(dc.GetCurrentPen(), oldPen);
    EXPECT_EQ(dc.GetCurrentBrush(), oldBrush);
    EXPECT_EQ(dc.GetCurrentFont(), &font);
}

// A stroke comes from a LineTo; a MoveTo only sets where the next one starts. Two MoveTo and three
// LineTo calls therefore give three strokes, and the third starts at (12, 100), where the second
// ended. Each stroke and text also keeps the pen or font selected when it was drawn.
TEST(Recording, StrokesAndTextsCarryPositionsAndObjects)
{
    RecordingDC dc;
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CFont small;
    small.CreateFont(18, 0, 0, 0, FW_NORMAL, 0, 0, 0, EASTEUROPE_CHARSET, 0, 0, 0, 0, "mala");
    dc.SelectObject(&black);
    dc.MoveTo(10, 10);
    dc.LineTo(10, 590);
    dc.SelectObject(&red);
    dc.MoveTo(11, 108);
    dc.LineTo(12, 100);
    dc.LineTo(13, 90);
    dc.SelectObject(&small);
    CString label;
    label.Format("%i", -8);
    dc.TextOut(15, 532, label);

    const auto strokes = dc.GetStrokes();
    ASSERT_EQ(strokes.size(), 3u);
    EXPECT_EQ(strokes[0].from, CPoint(10, 10));
    EXPECT_EQ(strokes[0].to, CPoint(10, 590));
    EXPECT_EQ(strokes[0].pen, &black);
    EXPECT_EQ(strokes[1].from, CPoint(11, 108));
    EXPECT_EQ(strokes[2].from, CPoint(12, 100));
    EXPECT_EQ(strokes[2].to, CPoint(13, 90));
    EXPECT_EQ(strokes[2].pen, &red);

    const auto texts = dc.GetTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].at, CPoint(15, 532));
    EXPECT_EQ(texts[0].text, "-8");
    EXPECT_EQ(texts[0].font, &small);
}

TEST(Recording, MappingCallsAndConversionsAreRecordedWithResults)
{
    RecordingDC dc;
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetViewportExt(1000, 700);
    dc.SetWindowExt(800, 600);
    CRect rect(0, 0, 1000, 700);
    dc.DPtoLP(rect);
    EXPECT_EQ(rect, CRect(0, 0, 800, 600));

    const auto& records = dc.GetRecords();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[1].call, DcCall::SetViewportExt);
    EXPECT_EQ(records[1].args, (std::vector<long long>{1000, 700}));
    EXPECT_EQ(records[1].result, (std::vector<long long>{1, 1}));
    EXPECT_EQ(records[3].call, DcCall::DPtoLP);
    // DPtoLP overwrites its rectangle, so the log keeps both states: the corners as passed in, and
    // the converted ones as the result.
    EXPECT_EQ(records[3].args, (std::vector<long long>{0, 0, 1000, 700}));
    EXPECT_EQ(records[3].result, (std::vector<long long>{0, 0, 800, 600}));
}

TEST(Recording, BlockCopyNamesItsSourceAndBitmap)
{
    RecordingDC dc;
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&dc));
    CBitmap emblem;
    ASSERT_TRUE(emblem.CreateSolid(85, 70, RGB(0, 0, 255)));
    CBitmap* old = memory.SelectObject(&emblem);
    EXPECT_TRUE(dc.BitBlt(710, 517, 800, 600, &memory, 0, 0, SRCCOPY));
    memory.SelectObject(old);

    const auto& records = dc.GetRecords();
    // Only calls on the recording context count; selecting the bitmap into the memory context
    // leaves no entry here.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].call, DcCall::BitBlt);
    // The size is logged as asked for, 800 x 600, although the bitmap is only 85 x 70.
    EXPECT_EQ(records[0].args, (std::vector<long long>{710, 517, 800, 600, 0, 0, SRCCOPY}));
    EXPECT_EQ(records[0].object, &memory);
    // The bitmap was already deselected above, so this must be the one noted at the time of the
    // copy.
    EXPECT_EQ(records[0].sourceBitmap, &emblem);
    // A raster operation other than SRCCOPY is refused, and so is a source that is not a memory
    // context.
    EXPECT_FALSE(dc.BitBlt(0, 0, 1, 1, &memory, 0, 0, 0x00EE0086));
    CDC notMemory;
    EXPECT_FALSE(dc.BitBlt(0, 0, 1, 1, &notMemory, 0, 0, SRCCOPY));
}

}  // namespace
