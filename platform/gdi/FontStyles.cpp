#include "FontStyles.h"

#include <algorithm>
#include <cmath>
#include <limits>

bool font_styles::IsBoldWeight(int nWeight)
{
    // Weight 0 means "don't care", which is drawn at the normal weight.
    return nWeight >= 600;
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
