#include "FontStyles.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

namespace {

// One bit for each of the four styles, set once a font of that style is made.
std::atomic<unsigned> g_madeStyles{0};

unsigned StyleBit(bool bBold, bool bItalic)
{
    return 1U << ((bBold ? 2U : 0U) + (bItalic ? 1U : 0U));
}

}  // namespace

bool font_styles::IsBoldWeight(int nWeight)
{
    // Weight 0 means "don't care", which is drawn at the normal weight.
    return nWeight >= 600;
}

void font_styles::Note(int nWeight, bool bItalic)
{
    g_madeStyles.fetch_or(StyleBit(font_styles::IsBoldWeight(nWeight), bItalic), std::memory_order_relaxed);
}

bool font_styles::WasMade(bool bBold, bool bItalic)
{
    return (g_madeStyles.load(std::memory_order_relaxed) & StyleBit(bBold, bItalic)) != 0;
}

int font_styles::DrawnWeight(int nWeight)
{
    return nWeight <= 0 ? 400 : std::clamp(nWeight, 1, 1000);
}

int font_styles::EmPixels(int nHeight, double cellRatio)
{
    const int height = nHeight == 0 ? kDefaultCellHeight : nHeight;
    if (height < 0)
        return std::max(1, -std::max(height, -std::numeric_limits<int>::max()));
    // A positive height is the whole cell, ascent plus descent, not the em size.
    const double size = cellRatio > 0 ? height / cellRatio : height;
    return static_cast<int>(std::lround(std::clamp<double>(size, 1, std::numeric_limits<int>::max())));
}

bool font_styles::IsFileWeight(int nDrawnWeight, bool bBold)
{
    return nDrawnWeight == (bBold ? 700 : 400);
}
