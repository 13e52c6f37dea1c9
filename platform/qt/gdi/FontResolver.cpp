#include "FontResolver.h"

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
#include "FontFaceFiles.h"
#include "FontStyles.h"
#include "QtString.h"

namespace {

// A context's stock font and fonts of height 0 get this cell height in device pixels.
constexpr int kDefaultCellHeight = 16;
// Cell heights are measured once on a large size, where hinting does not distort the ratio.
constexpr int kMeasureSize = 1000;

int Weight(int weight)
{
    return weight <= 0 ? 400 : std::clamp(weight, 1, 1000);
}

// Loads the fallback face file of one style the first time a font asks for it; the plot uses
// only two of the four, and each file costs a noticeable part of a headless export. A window
// loads them ahead on another thread (FallbackFaces.h): each style is loaded once, by whichever
// thread asks first, and another caller meanwhile waits for it. pFromFile, when given, tells
// whether the face came from the file.
QString LoadFallbackFace(bool bold, bool italic, bool* pFromFile = nullptr)
{
    static std::once_flag loaded[4];
    static QString families[4];
    static bool fromFile[4];
    const int index = (bold ? 2 : 0) + (italic ? 1 : 0);
    std::call_once(loaded[index], [&] {
        const std::string file = FallbackFaceFile(bold, italic);
        const int id = file.empty() ? -1 : QFontDatabase::addApplicationFont(AfxToQString(file));
        const QStringList names = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        fromFile[index] = !names.isEmpty();
        families[index] = names.isEmpty() ? AfxToQString(CFont::GetFallbackFamily()) : names.front();
    });
    if (pFromFile != nullptr)
        *pFromFile = fromFile[index];
    return families[index];
}

// The cell height per pixel of em size, which depends only on the face and its style; kept for
// the life of the process since every paint asks again.
qreal CellRatio(QFont font, QPaintDevice* device)
{
    // A window's first picture may be drawn on another thread than the rest.
    static std::mutex mutex;
    static std::map<std::tuple<std::string, int, bool>, qreal> ratios;
    const std::tuple<std::string, int, bool> key{AfxFromQString(font.family()), font.weight(), font.italic()};
    {
        const std::lock_guard lock(mutex);
        if (const auto found = ratios.find(key); found != ratios.end()) {
            return found->second;
        }
    }
    font.setPixelSize(kMeasureSize);
    const QFontMetricsF large(font, device);
    const qreal ratio = (large.ascent() + large.descent()) / kMeasureSize;
    const std::lock_guard lock(mutex);
    ratios.emplace(key, ratio);
    return ratio;
}

// Only the weights of the fallback faces' own files are sure to be drawn with those files; another
// weight may be matched to another face of the family.
bool IsFallbackFileWeight(int weight, bool bold)
{
    return weight == (bold ? 700 : 400);
}

}  // namespace

QString FontResolver::FallbackFamily()
{
    return LoadFallbackFace(false, false);
}

void AfxLoadFallbackFaces()
{
    // Each face costs the font database's lock as long as it takes to read, and the window's own
    // first text waits for that lock; a style no font has been made in is left to its first use.
    bool bAny = false;
    for (const bool bold : {false, true}) {
        for (const bool italic : {false, true}) {
            if (AfxWasFontStyleMade(bold, italic)) {
                LoadFallbackFace(bold, italic);
                bAny = true;
            }
        }
    }
    // Every device context starts with the regular face.
    if (!bAny)
        LoadFallbackFace(false, false);
    // Added faces make Qt list the fonts again; done here rather than by the window's next text.
    QFontDatabase::families();
}

ResolvedFont FontResolver::Resolve(const DeviceFont& font, QPaintDevice* device)
{
    const FontParameters& params = *font.params;
    const int height = font.height == 0 ? kDefaultCellHeight : font.height;
    const Key key{params.faceName,  height,    Weight(params.weight), params.italic, params.underline,
                  params.strikeOut, font.width};
    if (const auto found = m_cache.find(key); found != m_cache.end()) {
        return found->second;
    }
    const QString face = AfxToQString(params.faceName);
    const bool bold = AfxIsBoldWeight(params.weight);
    const bool bInstalled = !face.isEmpty() && QFontDatabase::hasFamily(face);
    bool bFromFile = false;
    const QString family = bInstalled ? face : LoadFallbackFace(bold, params.italic, &bFromFile);
    // A fallback face drawn from its file has its cell ratio remembered with that file.
    const bool bRemembered = bFromFile && IsFallbackFileWeight(Weight(params.weight), bold);

    QFont qfont(family);
    qfont.setWeight(static_cast<QFont::Weight>(Weight(params.weight)));
    qfont.setItalic(params.italic);
    qfont.setUnderline(params.underline);
    qfont.setStrikeOut(params.strikeOut);
    qfont.setStyleHint(QFont::SansSerif);
    qfont.setKerning(false);

    int pixelSize = -height;
    if (height > 0) {
        // A positive height is the whole cell, ascent plus descent, not the em size.
        qreal ratio = bRemembered ? AfxRememberedCellRatio(bold, params.italic) : 0;
        if (!(ratio > 0)) {
            ratio = CellRatio(qfont, device);
            if (bRemembered)
                AfxRememberCellRatio(bold, params.italic, ratio);
        }
        const qreal size = ratio > 0 ? height / ratio : height;
        pixelSize = static_cast<int>(std::lround(std::max<qreal>(1, size)));
    }
    qfont.setPixelSize(std::max(1, pixelSize));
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
