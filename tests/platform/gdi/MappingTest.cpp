/*
 * Checks the coordinate mapping of CDC and the saturating integer arithmetic of CRect, without
 * drawing anything. A typical case builds a fresh CDC, selects MM_ANISOTROPIC, sets viewport and
 * window extents, and then converts a point or rectangle in place with LPtoDP or DPtoLP. The mode
 * has to come first, because extents scale nothing while the context is in MM_TEXT. Other cases
 * use INT_MIN and INT_MAX, where results must stop at a limit and not wrap around.
 */
#include <climits>

#include <ostream>

#include <gtest/gtest.h>

#include "CDC.h"
#include "CRect.h"
#include "GdiConstants.h"

namespace {

struct ClientSize {
    int cx;
    int cy;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ClientSize; without it a failing case would print raw bytes.
void PrintTo(const ClientSize& s, std::ostream* os)
{
    *os << s.cx << "x" << s.cy;
}

class AnisotropicClient : public ::testing::TestWithParam<ClientSize> {};

// The view's mapping: viewport = client size, window = 800 x 600.
void MapLikeTheView(CDC& dc, int cx, int cy)
{
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetViewportExt(cx, cy);
    dc.SetWindowExt(800, 600);
}

// The corners map without a remainder, so equality can be exact: for a 3 x 5 client the right edge
// is 3 * 800 / 3 = 800, and back again 800 * 3 / 800 = 3.
TEST_P(AnisotropicClient, ClientRectangleBecomesTheLogicalSpace)
{
    const auto [cx, cy] = GetParam();
    CDC dc;
    MapLikeTheView(dc, cx, cy);
    CRect rect(0, 0, cx, cy);
    dc.DPtoLP(rect);
    EXPECT_EQ(rect, CRect(0, 0, 800, 600));

    CRect back(0, 0, 800, 600);
    dc.LPtoDP(back);
    EXPECT_EQ(back, CRect(0, 0, cx, cy));
}

INSTANTIATE_TEST_SUITE_P(Sizes, AnisotropicClient,
                         ::testing::Values(ClientSize{1, 1}, ClientSize{800, 600}, ClientSize{801, 601},
                                           ClientSize{1, 600}, ClientSize{1023, 767}, ClientSize{3, 5},
                                           ClientSize{1600, 300}, ClientSize{40000, 30000}));

TEST(Mapping, ExtentsReturnThePreviousOnes)
{
    CDC dc;
    EXPECT_EQ(dc.SetMapMode(MM_ANISOTROPIC), MM_TEXT);
    EXPECT_EQ(dc.SetViewportExt(640, 480), CSize(1, 1));
    EXPECT_EQ(dc.SetViewportExt(320, 200), CSize(640, 480));
    EXPECT_EQ(dc.SetWindowExt(800, 600), CSize(1, 1));
    EXPECT_EQ(dc.SetWindowExt(80, 60), CSize(800, 600));
    // A zero extent would divide by zero; it is refused and the extents stay.
    EXPECT_EQ(dc.SetViewportExt(0, 10), CSize(320, 200));
    EXPECT_EQ(dc.GetViewportExt(), CSize(320, 200));
    EXPECT_EQ(dc.SetWindowExt(10, 0), CSize(80, 60));
    EXPECT_EQ(dc.GetWindowExt(), CSize(80, 60));
    // Back to MM_TEXT resets both to one unit per pixel.
    EXPECT_EQ(dc.SetMapMode(MM_TEXT), MM_ANISOTROPIC);
    EXPECT_EQ(dc.GetViewportExt(), CSize(1, 1));
    EXPECT_EQ(dc.GetWindowExt(), CSize(1, 1));
    // An unknown mode is answered with 0, and the mode set before stays in force.
    EXPECT_EQ(dc.SetMapMode(12345), 0);
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
}

// If the extents counted here, 50 would become 50 * 640 / 800 = 40; in MM_TEXT the rectangle must
// come back unchanged.
TEST(Mapping, TextModeIgnoresExtents)
{
    CDC dc;
    EXPECT_EQ(dc.SetViewportExt(640, 480), CSize(1, 1));
    EXPECT_EQ(dc.SetWindowExt(800, 600), CSize(1, 1));
    CRect rect(3, 4, 50, 60);
    dc.LPtoDP(rect);
    EXPECT_EQ(rect, CRect(3, 4, 50, 60));
}

struct Rounding {
    int viewport;
    int window;
    int logical;
    int device;
};

void PrintTo(const Rounding& r, std::ostream* os)
{
    *os << r.logical << "*" << r.viewport << "/" << r.window << "=" << r.device;
}

class MappingRounding : public ::testing::TestWithParam<Rounding> {};

// Device = logical * viewport / window, rounded to nearest with halves away from zero.
TEST_P(MappingRounding, RoundsLikeMulDiv)
{
    const Rounding r = GetParam();
    CDC dc;
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetViewportExt(r.viewport, r.viewport);
    dc.SetWindowExt(r.window, r.window);
    POINT point{r.logical, r.logical};
    dc.LPtoDP(&point);
    EXPECT_EQ(point.x, r.device);
    EXPECT_EQ(point.y, r.device);
}

// Halves tell this rounding from truncation: 400 * 1023 / 800 = 511.5 must give 512, and -1 * 3 /
// 2 = -1.5 must give -2. The negative viewport mirrors the axis, so 5 becomes -10.
INSTANTIATE_TEST_SUITE_P(Cases, MappingRounding,
                         ::testing::Values(Rounding{3, 2, 1, 2}, Rounding{3, 2, -1, -2}, Rounding{1, 3, 1, 0},
                                           Rounding{2, 3, 1, 1}, Rounding{1023, 800, 790, 1010},
                                           Rounding{1023, 800, 400, 512}, Rounding{-2, 1, 5, -10},
                                           Rounding{1, 1, 0, 0}));

// The window origin is taken off before scaling and the viewport origin added after it: the right
// edge 20 gives (20 - 10) * 2 + 100 = 120, the bottom edge 30 gives (30 - 10) * 2 + 50 = 90.
TEST(Mapping, OriginsShiftBothWays)
{
    CDC dc;
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetViewportExt(2, 2);
    dc.SetWindowExt(1, 1);
    EXPECT_EQ(dc.SetViewportOrg(100, 50), CPoint(0, 0));
    EXPECT_EQ(dc.SetWindowOrg(10, 10), CPoint(0, 0));
    CRect rect(10, 10, 20, 30);
    dc.LPtoDP(rect);
    EXPECT_EQ(rect, CRect(100, 50, 120, 90));
    dc.DPtoLP(rect);
    EXPECT_EQ(rect, CRect(10, 10, 20, 30));
}

TEST(Mapping, HugeValuesAreClampedNotOverflowed)
{
    CDC dc;
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetViewportExt(INT_MAX, INT_MAX);
    dc.SetWindowExt(1, 1);
    CRect rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    dc.LPtoDP(rect);
    EXPECT_LT(rect.left, 0);
    EXPECT_GT(rect.right, 0);
    // Device results are held within 2^27 on either side of zero, a tighter limit than the logical
    // results below have.
    EXPECT_LE(rect.right, 1 << 27);
    EXPECT_GE(rect.left, -(1 << 27));

    dc.SetViewportExt(1, 1);
    dc.SetWindowExt(INT_MAX, INT_MIN);
    CRect logical(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    dc.DPtoLP(logical);
    // Logical results stop at plus or minus INT_MAX, so the lowest is INT_MIN + 1. The negative
    // window height flips the vertical axis, which is why the top ends at the positive limit.
    EXPECT_EQ(logical.left, INT_MIN + 1);
    EXPECT_EQ(logical.right, INT_MAX);
    EXPECT_EQ(logical.top, INT_MAX);
    EXPECT_EQ(logical.bottom, INT_MIN + 1);
}

TEST(Mapping, MemoryContextHasItsOwnTextMapping)
{
    CDC target;
    target.SetMapMode(MM_ANISOTROPIC);
    target.SetViewportExt(1600, 1200);
    target.SetWindowExt(800, 600);
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&target));
    EXPECT_TRUE(memory.IsMemoryDC());
    EXPECT_EQ(memory.GetMapMode(), MM_TEXT);
    // With the 2:1 mapping of the target this would become 170 x 140.
    CRect rect(0, 0, 85, 70);
    memory.LPtoDP(rect);
    EXPECT_EQ(rect, CRect(0, 0, 85, 70));
}

}  // namespace

namespace {

TEST(Rect, SizesSaturateInsteadOfOverflowing)
{
    const CRect whole(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    EXPECT_EQ(whole.Width(), INT_MAX);
    EXPECT_EQ(whole.Height(), INT_MAX);
    EXPECT_EQ(CRect(10, 20, 810, 620).Width(), 800);
    EXPECT_EQ(CRect(10, 20, 810, 620).Height(), 600);
    CRect moved(0, 0, 10, 10);
    // Each edge saturates by itself: the left reaches INT_MAX exactly and the right, 10 + INT_MAX,
    // stops there too, so the moved rectangle has no width left.
    moved.OffsetRect(INT_MAX, -5);
    EXPECT_EQ(moved, CRect(INT_MAX, -5, INT_MAX, 5));
    EXPECT_EQ(CRect(CPoint(1, 2), CSize(3, 4)), CRect(1, 2, 4, 6));
    EXPECT_TRUE(CRect().IsRectEmpty());
}

TEST(Mapping, HugeOriginsAndExtentsTogetherStayDefined)
{
    CDC dc;
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetViewportExt(INT_MAX, INT_MIN);
    dc.SetWindowExt(1, 1);
    dc.SetViewportOrg(INT_MAX, INT_MIN);
    dc.SetWindowOrg(INT_MIN, INT_MAX);
    CRect rect(INT_MAX, INT_MIN, INT_MIN, INT_MAX);
    dc.LPtoDP(rect);
    for (const LONG device : {rect.left, rect.top, rect.right, rect.bottom}) {
        EXPECT_LE(device, 1 << 27);
        EXPECT_GE(device, -(1 << 27));
    }
    CRect back(INT_MAX, INT_MIN, INT_MIN, INT_MAX);
    dc.DPtoLP(back);
    // The device value equals the viewport origin, so the scaled offset is 0 and only the window
    // origin INT_MIN remains, which the symmetric limit raises by one.
    EXPECT_EQ(back.left, INT_MIN + 1);
}

}  // namespace
