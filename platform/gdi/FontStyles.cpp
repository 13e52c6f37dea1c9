#include "FontStyles.h"

#include <atomic>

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
