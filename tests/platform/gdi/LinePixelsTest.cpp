// The pixels of a stroke by the classic line rule, without a painter.
#include "LinePixels.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "GdiConstants.h"
#include "LineStrokes.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

constexpr RECT kEverywhere{-(1 << 28), -(1 << 28), 1 << 28, 1 << 28};

Pixels Walk(POINT from, POINT to, int width = 1, int style = PS_SOLID, const RECT& clip = kEverywhere)
{
    Pixels pixels;
    ForEachLinePixels(from, to, width, style, clip, [&pixels](const RECT& r) {
        EXPECT_LT(r.left, r.right);
        EXPECT_LT(r.top, r.bottom);
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                // No pixel is handed over twice.
                EXPECT_TRUE(pixels.emplace(x, y).second) << x << "," << y;
            }
        }
    });
    return pixels;
}

TEST(LinePixels, EachOctantAndAxisGivesTheClassicPixels)
{
    for (const LineStroke& stroke : LineStrokes())
        EXPECT_EQ(Walk(stroke.from, stroke.to), PixelSet(stroke.pixels)) << stroke.what;
}

// Every direction up to seven pixels each way: one pixel per step along the longer axis, the
// start drawn, the end left out, each pixel next to the one before and at most half a pixel
// across from the exact line.
TEST(LinePixels, EveryDirectionDrawsItsStartAndLeavesOutItsEnd)
{
    const POINT from{100, 100};
    for (int dy = -7; dy <= 7; ++dy) {
        for (int dx = -7; dx <= 7; ++dx) {
            const POINT to{from.x + dx, from.y + dy};
            const Pixels pixels = Walk(from, to);
            if (dx == 0 && dy == 0) {
                EXPECT_TRUE(pixels.empty());
                continue;
            }
            const std::string what = std::to_string(dx) + "," + std::to_string(dy);
            const bool xMajor = std::abs(dx) >= std::abs(dy);
            const int steps = std::max(std::abs(dx), std::abs(dy));
            ASSERT_EQ(pixels.size(), static_cast<std::size_t>(steps)) << what;
            EXPECT_EQ(pixels.count({from.x, from.y}), 1u) << what;
            EXPECT_EQ(pixels.count({to.x, to.y}), 0u) << what;
            for (int i = 0; i < steps; ++i) {
                const int major = (xMajor ? from.x : from.y) + (xMajor ? (dx > 0 ? i : -i) : (dy > 0 ? i : -i));
                const double exact = (xMajor ? from.y + static_cast<double>(dy) * i / steps
                                             : from.x + static_cast<double>(dx) * i / steps);
                int found = 0;
                for (const auto& [x, y] : pixels) {
                    if ((xMajor ? x : y) != major)
                        continue;
                    ++found;
                    EXPECT_LE(std::abs((xMajor ? y : x) - exact), 0.5) << what << " step " << i;
                }
                EXPECT_EQ(found, 1) << what << " step " << i;
            }
        }
    }
}

TEST(LinePixels, WidePensCoverTheWidthAcrossAndFollowTheSlope)
{
    const auto box = [](int left, int top, int right, int bottom) {
        Pixels pixels;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                pixels.emplace(x, y);
        return pixels;
    };
    // An odd width is centred on the line, an even one has its extra pixel above or to the left.
    EXPECT_EQ(Walk({20, 20}, {24, 20}, 3), box(20, 19, 24, 22));
    EXPECT_EQ(Walk({24, 20}, {20, 20}, 2), box(21, 19, 25, 21));
    EXPECT_EQ(Walk({20, 24}, {20, 20}, 2), box(19, 21, 21, 25));
    // At 45 degrees two pixels of thickness take three rows at each column.
    Pixels diagonal;
    for (int i = 0; i < 4; ++i)
        for (int row = -1; row <= 1; ++row)
            diagonal.emplace(20 + i, 20 + i + row);
    EXPECT_EQ(Walk({20, 20}, {24, 24}, 2), diagonal);
}

TEST(LinePixels, DashesAndDotsCountStepsFromTheStart)
{
    const auto row = [](std::initializer_list<int> xs) {
        Pixels pixels;
        for (int x : xs)
            pixels.emplace(x, 0);
        return pixels;
    };
    EXPECT_EQ(Walk({0, 0}, {10, 0}, 1, PS_DOT), row({0, 3, 6, 9}));
    EXPECT_EQ(Walk({13, 0}, {0, 0}, 1, PS_DASH), row({13, 12, 11, 10, 7, 6, 5, 4, 1}));
}

// A line far longer than the device walks only what the clip shows, and those pixels are the
// ones the whole walk has there.
TEST(LinePixels, TheClipKeepsExactlyTheVisiblePixelsOfTheWholeWalk)
{
    const RECT clip{0, 0, 50, 10};
    const struct {
        POINT from;
        POINT to;
    } cases[] = {
        {{-20000, -3}, {20000, 13}},
        {{20000, 13}, {-20000, -3}},
        {{25, -5000}, {30, 5000}},
        {{40, 9}, {-4000, -3000}},
    };
    for (const auto& c : cases) {
        Pixels inside;
        for (const auto& pixel : Walk(c.from, c.to)) {
            if (pixel.first >= clip.left && pixel.first < clip.right && pixel.second >= clip.top &&
                pixel.second < clip.bottom)
                inside.insert(pixel);
        }
        ASSERT_FALSE(inside.empty());
        Pixels clipped;
        for (const auto& pixel : Walk(c.from, c.to, 1, PS_SOLID, clip)) {
            if (pixel.first >= clip.left && pixel.first < clip.right && pixel.second >= clip.top &&
                pixel.second < clip.bottom)
                clipped.insert(pixel);
        }
        EXPECT_EQ(clipped, inside) << c.from.x << "," << c.from.y;
    }
    // The far ends of the device's coordinates walk no more than the clip's width.
    int rectangles = 0;
    ForEachLinePixels({-(1 << 27), -(1 << 27)}, {1 << 27, (1 << 27) - 1}, 1, PS_SOLID, clip,
                      [&rectangles](const RECT&) { ++rectangles; });
    EXPECT_LE(rectangles, 60);
    EXPECT_GT(rectangles, 0);
}

}  // namespace
