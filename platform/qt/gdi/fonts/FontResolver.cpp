#include "Fonts.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>
#include <tuple>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>

#include "CFont.h"
#include "FallbackFaces.h"
#include "FontStyles.h"
#include "FontFaceFiles.h"
#include "QtString.h"

namespace {

// The cell height per pixel of em size, which depends only on the face and its style; kept for
// the life of the process since every paint asks again.
qreal CellRatio(QFont font, QPaintDevice* device)
{
    // A window's first picture may be drawn on another thread than the rest.
    static std::mutex mutex;
    static std::map<std::tuple<std::string, int, bool>, qreal> ratios;
    const std::tuple<std::string, int, bool> key{utf8::FromQString(font.family()), font.weight(), font.italic()};
    {
        const std::lock_guard lock(mutex);
        if (const auto found = ratios.find(key); found != ratios.end()) {
            return found->second;
        }
    }
    font.setPixelSize(font_styles::kMeasureSize);
    const QFontMetricsF large(font, device);
    const qreal ratio = (large.ascent() + large.descent()) / font_styles::kMeasureSize;
    const std::lock_guard lock(mutex);
    ratios.emplace(key, ratio);
    return ratio;
}

}  // namespace

QString FontResolver::FallbackFamily()
{
    return fonts::FallbackFace(false, false);
}

ResolvedFont FontResolver::Resolve(const DeviceFont& font, QPaintDevice* device)
{
    const FontParameters& params = *font.params;
    const int height = font.height == 0 ? font_styles::kDefaultCellHeight : font.height;
    const Key key{params.faceName,  height,    font_styles::DrawnWeight(params.weight), params.italic, params.underline,
                  params.strikeOut, font.width};
    if (const auto found = m_cache.find(key); found != m_cache.end()) {
        return found->second;
    }
    const QString face = utf8::ToQString(params.faceName);
    const bool bold = font_styles::IsBoldWeight(params.weight);
    const bool bInstalled = !face.isEmpty() && QFontDatabase::hasFamily(face);
    bool bFromFile = false;
    const QString family = bInstalled ? face : fonts::FallbackFace(bold, params.italic, &bFromFile);
    // A fallback face drawn from its file has its cell ratio remembered with that file.
    const bool bRemembered = bFromFile && font_styles::IsFileWeight(font_styles::DrawnWeight(params.weight), bold);

    QFont qfont(family);
    qfont.setWeight(static_cast<QFont::Weight>(font_styles::DrawnWeight(params.weight)));
    qfont.setItalic(params.italic);
    qfont.setUnderline(params.underline);
    qfont.setStrikeOut(params.strikeOut);
    qfont.setStyleHint(QFont::SansSerif);
    qfont.setKerning(false);

    qreal ratio = 0;
    if (height > 0) {
        ratio = bRemembered ? fonts::RememberedCellRatio(bold, params.italic) : 0;
        if (!(ratio > 0)) {
            ratio = CellRatio(qfont, device);
            if (bRemembered)
                fonts::RememberCellRatio(bold, params.italic, ratio);
        }
    }
    qfont.setPixelSize(font_styles::EmPixels(height, ratio));
    // Hinting and edges are chosen here rather than by the user's font rules, so that the window
    // and an export draw the same pixels on any machine: slight (vertical only) hinting at every
    // size, as Debian's defaults give it, and grey-scale edges whatever the screen's sub-pixel order.
    qfont.setHintingPreference(QFont::PreferVerticalHinting);
    qfont.setStyleStrategy(QFont::NoSubpixelAntialias);
    if (font.width > 0) {
        const QFontMetricsF natural(qfont, device);
        const qreal average = natural.averageCharWidth();
        if (average > 0) {
            const qreal stretch = std::clamp<qreal>(font.width * 100.0 / average, 1, 4000);
            qfont.setStretch(static_cast<int>(std::lround(stretch)));
        }
    }
    const QFontMetricsF metrics(qfont, device);
    const ResolvedFont resolved{qfont, metrics.ascent(), metrics.ascent() + metrics.descent()};
    m_cache.emplace(key, resolved);
    return resolved;
}
