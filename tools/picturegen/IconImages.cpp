/*
 * Builds the icon pictures as palette images: a plot card computed for a given size, a red variant
 * made from it by swapping one colour, and two 16 x 16 pictures typed in as character art. The
 * computed card is painted in layers, each over the last: transparent ground, bordered card, grey
 * axes, black wave. That order matters, because setting a pixel replaces its colour and makes it
 * opaque.
 */
#include "IconImages.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "IndexedImage.h"

namespace {

// Takes the two ends in either order and includes both, so equal ends still draw one pixel.
void DrawColumn(IndexedImage& image, int x, int y0, int y1, std::uint8_t index)
{
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
        image.Set(x, y, index);
}

}  // namespace

IndexedImage MakePlotIcon(int size)
{
    // Transparent outside a card that leaves one pixel free on each side.
    IndexedImage image(size, size, kBlack);
    // A new image starts opaque, so every pixel is marked transparent first; the card's own pixels
    // become opaque again when they are set.
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x)
            image.SetTransparent(x, y, true);
    }
    // For size 32 this is 30, so the card covers 1 to 30 and pixels 0 and 31 stay free.
    const int last = size - 2;
    for (int y = 1; y <= last; ++y) {
        for (int x = 1; x <= last; ++x) {
            const bool border = x == 1 || y == 1 || x == last || y == last;
            image.Set(x, y, border ? kBlack : kWhite);
        }
    }

    // For size 32 the axes cross at column 6, row 16, and the horizontal one ends at column 28,
    // one white pixel short of the border at 30.
    const int axisY = size / 2;
    const int axisX = size / 8 + 2;
    const int right = last - 2;
    // Grey axes with arrow heads keep the black wave readable where they cross.
    for (int x = axisX; x <= right; ++x)
        image.Set(x, axisY, kGrey);
    for (int y = 3; y <= last - 2; ++y)
        image.Set(axisX, y, kGrey);
    // Each arrow head is two pixels beside the axis, one step behind its tip: for size 32 at (27,
    // 15) and (27, 17), and at (5, 4) and (7, 4).
    image.Set(right - 1, axisY - 1, kGrey);
    image.Set(right - 1, axisY + 1, kGrey);
    image.Set(axisX - 1, 4, kGrey);
    image.Set(axisX + 1, 4, kGrey);

    // One full period of the sine wave across the card, joined column to column.
    const int amplitude = size / 2 - 6;
    // The loop below runs only when this is at least 1, so the division by it never meets zero.
    // For size 32 it is 27 - 6 = 21.
    const int span = right - 1 - axisX;
    int previous = axisY;
    for (int x = axisX + 1; x <= right - 1; ++x) {
        // Reaches exactly one full turn at the last column, so the wave ends back on the axis.
        const double phase = 2.0 * std::numbers::pi * (x - axisX) / span;
        // Subtracted because rows count downwards. For size 32, column 7 gives 10 * sin(0.30) =
        // 2.95, rounded to 3, so row 13.
        const int y = axisY - static_cast<int>(std::lround(amplitude * std::sin(phase)));
        // Filling from the previous row to the new one closes the gaps on steep parts: column 8
        // reaches row 10 and is drawn from 13 to 10. The first column has no predecessor and gets
        // a single pixel.
        DrawColumn(image, x, x == axisX + 1 ? y : previous, y, kBlack);
        previous = y;
    }
    return image;
}

IndexedImage MakeRedPlotIcon()
{
    IndexedImage image = MakePlotIcon(32);
    // Border and wave are the black parts of the card, so they turn red while the axes stay grey.
    image.Recolour(kBlack, kRed);
    return image;
}

IndexedImage MakePlotIcon16()
{
    return IndexedImage::FromArt(
        {
            "................",
            ".kkkkkkkkkkkkkk.",
            ".kwwwwwwwwwwwwk.",
            ".kwgwwwwwwwwwwk.",
            ".kwgwkkwwwwwwwk.",
            ".kwgkwwkwwwwwwk.",
            ".kwkwwwkwwwwwwk.",
            ".kwggggkggggkgk.",
            ".kwgwwwwkwwwkwk.",
            ".kwgwwwwkwwkwwk.",
            ".kwgwwwwwkkwwwk.",
            ".kwgwwwwwwwwwwk.",
            ".kwgwwwwwwwwwwk.",
            ".kwwwwwwwwwwwwk.",
            ".kkkkkkkkkkkkkk.",
            "................",
        },
        kBlack);
}

// The letters are the 'b' pixels, five rows high; the stepped 'k' pixels at the upper right make
// the fold.
IndexedImage MakeDocumentIcon16()
{
    return IndexedImage::FromArt(
        {
            "................",
            ".kkkkkkkkkk.....",
            ".kwwwwwwwwkk....",
            ".kwwwwwwwwkwk...",
            ".kwwwwwwwwkwwk..",
            ".kwwwwwwwwkkkkk.",
            ".kwwwwwwwwwwwwk.",
            ".kbbwwbbbwbbbwk.",
            ".kbwbwbwbwbwwwk.",
            ".kbwbwbwbwbwwwk.",
            ".kbwbwbwbwbwwwk.",
            ".kbbwwbbbwbbbwk.",
            ".kwwwwwwwwwwwwk.",
            ".kwwwwwwwwwwwwk.",
            ".kkkkkkkkkkkkkk.",
            "................",
        },
        kBlack);
}
