#include "DialogUnits.h"

#include <QFontMetrics>
#include <QStringList>

#include <cstdint>

#include "ResourceModule.h"

namespace {

constexpr int kDefaultPointSize = 8;

// a * b / c rounded half away from zero, as MulDiv does; c is always positive here.
int MulDiv(int a, int b, int c)
{
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const std::int64_t half = c / 2;
    const std::int64_t result = product >= 0 ? (product + half) / c : -((-product + half) / c);
    return static_cast<int>(result);
}

}  // namespace

QFont DialogFontOf(const DialogTemplateResource& dialogTemplate)
{
    QFont font;
    // The condensed face has the classic dialog font's base units (6 x 13 at 8 points on a
    // 96-dpi screen), so a template keeps its proportions; the plain face stands in without it.
    font.setFamilies(QStringList{QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(dialogTemplate.pointSize > 0 ? dialogTemplate.pointSize : kDefaultPointSize);
    return font;
}

DialogBaseUnits DialogBaseUnitsOf(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int alphabetWidth =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The classic average: half of (twice the mean width over 26 pairs, plus one), in integers.
    DialogBaseUnits units;
    units.x = (alphabetWidth / 26 + 1) / 2;
    units.y = metrics.height();
    if (units.x < 1)
        units.x = 1;
    if (units.y < 1)
        units.y = 1;
    return units;
}

QRect DialogUnitsToPixels(const DialogBaseUnits& units, int x, int y, int cx, int cy)
{
    return QRect(MulDiv(x, units.x, 4), MulDiv(y, units.y, 8), MulDiv(cx, units.x, 4), MulDiv(cy, units.y, 8));
}
