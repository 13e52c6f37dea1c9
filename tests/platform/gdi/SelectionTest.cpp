/*
 * Pins down what a device context gives back when its state is changed. Selecting an object
 * returns the one it displaces, so a fresh context must reveal its stock objects and callers can
 * restore what was there before. Refused selections and modes must leave the context's current
 * state alone. The last test leaves contexts aside and checks that pens and fonts reject bad
 * arguments and report good ones unchanged.
 */
#include <gtest/gtest.h>

#include "CBitmap.h"
#include "CBrush.h"
#include "CDC.h"
#include "CFont.h"
#include "CPen.h"
#include "GdiConstants.h"

namespace {

TEST(Selection, NewContextHoldsStockObjects)
{
    CDC dc;
    CPen pen;
    ASSERT_TRUE(pen.CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
    CBrush brush;
    ASSERT_TRUE(brush.CreateSolidBrush(RGB(1, 2, 3)));
    CFont font;
    ASSERT_TRUE(font.CreateFont(20, 0, 0, 0, FW_NORMAL, 1, 0, 0, EASTEUROPE_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "duza"));

    // The red pen is selected only to make the context hand out the pen it held from the start,
    // here a solid black one of width 1.
    CPen* stockPen = dc.SelectObject(&pen);
    ASSERT_NE(stockPen, nullptr);
    EXPECT_EQ(stockPen->GetStyle(), PS_SOLID);
    EXPECT_EQ(stockPen->GetWidth(), 1);
    EXPECT_EQ(stockPen->GetColor(), RGB(0, 0, 0));

    CBrush* stockBrush = dc.SelectObject(&brush);
    ASSERT_NE(stockBrush, nullptr);
    EXPECT_EQ(stockBrush->GetColor(), RGB(255, 255, 255));

    CFont* stockFont = dc.SelectObject(&font);
    ASSERT_NE(stockFont, nullptr);
    EXPECT_TRUE(stockFont->IsCreated());

    // Bitmaps are selected into a memory context, whose initial bitmap is a 1 by 1 placeholder.
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&dc));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateSolid(2, 2, RGB(0, 0, 0)));
    CBitmap* stockBitmap = memory.SelectObject(&bitmap);
    ASSERT_NE(stockBitmap, nullptr);
    EXPECT_EQ(stockBitmap->GetSize(), CSize(1, 1));
}

TEST(Selection, EachSelectionReturnsThePreviousObject)
{
    CDC dc;
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* stock = dc.SelectObject(&red);
    EXPECT_EQ(dc.SelectObject(&black), &red);
    EXPECT_EQ(dc.SelectObject(&red), &black);
    // Putting the stock pen back goes through the same call and again returns the displaced pen.
    EXPECT_EQ(dc.SelectObject(stock), &red);
    EXPECT_EQ(dc.GetCurrentPen(), stock);

    CFont large;
    CFont small;
    large.CreateFont(20, 0, 0, 0, FW_NORMAL, 1, 0, 0, EASTEUROPE_CHARSET, 0, 0, 0, 0, "duza");
    small.CreateFont(18, 0, 0, 0, FW_NORMAL, 0, 0, 0, EASTEUROPE_CHARSET, 0, 0, 0, 0, "mala");
    dc.SelectObject(&large);
    EXPECT_EQ(dc.SelectObject(&small), &large);
    EXPECT_EQ(dc.GetCurrentFont(), &small);
}

TEST(Selection, ObjectThatWasNeverCreatedIsNotSelected)
{
    CDC dc;
    CPen uncreated;
    CPen* before = dc.GetCurrentPen();
    // Null means the selection was refused, so the current pen has to be read separately to prove
    // that it did not change.
    EXPECT_EQ(dc.SelectObject(&uncreated), nullptr);
    EXPECT_EQ(dc.GetCurrentPen(), before);
    EXPECT_EQ(dc.SelectObject(static_cast<CPen*>(nullptr)), nullptr);
    EXPECT_EQ(dc.GetCurrentPen(), before);

    CBitmap missing;
    EXPECT_FALSE(missing.LoadBitmap(9999));
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    EXPECT_EQ(memory.SelectObject(&missing), nullptr);
    EXPECT_EQ(memory.GetCurrentBitmap(), CBitmap::GetStockBitmap());
}

TEST(Selection, BackgroundModeReturnsThePreviousMode)
{
    CDC dc;
    EXPECT_EQ(dc.SetBkMode(TRANSPARENT), OPAQUE);
    EXPECT_EQ(dc.SetBkMode(OPAQUE), TRANSPARENT);
    // An unknown mode yields 0 instead of the previous mode, and the OPAQUE set just before stays
    // in force.
    EXPECT_EQ(dc.SetBkMode(77), 0);
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
}

TEST(Selection, PenAndFontParametersAreKeptAsGiven)
{
    CPen pen;
    EXPECT_FALSE(pen.CreatePen(PS_SOLID, -1, 0));
    EXPECT_FALSE(pen.CreatePen(42, 1, 0));
    EXPECT_FALSE(pen.IsCreated());
    EXPECT_TRUE(pen.CreatePen(PS_SOLID, 3, RGB(9, 8, 7)));
    EXPECT_EQ(pen.GetWidth(), 3);
    EXPECT_EQ(pen.GetColor(), RGB(9, 8, 7));
    EXPECT_TRUE(pen.DeleteObject());
    EXPECT_FALSE(pen.IsCreated());

    CFont font;
    ASSERT_TRUE(font.CreateFont(-12, 5, 900, 900, 700, 1, 1, 1, EASTEUROPE_CHARSET, 1, 2, 3, 4, "mala"));
    const FontParameters& p = font.GetParameters();
    EXPECT_EQ(p.height, -12);
    EXPECT_EQ(p.width, 5);
    EXPECT_EQ(p.escapement, 900);
    EXPECT_EQ(p.weight, 700);
    EXPECT_TRUE(p.italic && p.underline && p.strikeOut);
    EXPECT_EQ(p.charSet, EASTEUROPE_CHARSET);
    EXPECT_EQ(p.pitchAndFamily, 4);
    EXPECT_EQ(p.faceName, "mala");
    // The name has 44 characters, over the limit of 31 bytes. The call comes last because p refers
    // to parameters held by this same font.
    EXPECT_FALSE(
        font.CreateFont(1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "a face name far longer than thirty-one bytes"));
}

}  // namespace
