/*
 * Measures text without painting it: both calls resolve the font through one caching FontResolver
 * against the same one-pixel image, so faces and advances describe the same QFont.
 */
#include "Fonts.h"

#include <cmath>
#include <utility>

#include <QFontMetricsF>
#include <QString>

FontFaces::FontFaces() : m_device(1, 1, QImage::Format_RGB32) {}

ResolvedFace FontFaces::Resolve(const DeviceFont& font)
{
    const ResolvedFont resolved = m_fonts.Resolve(font, &m_device);
    const QFont& qfont = resolved.font;
    ResolvedFace face;
    face.family = qfont.family().toStdString();
    face.pixelSize = qfont.pixelSize();
    face.weight = qfont.weight();
    face.italic = qfont.italic();
    face.underline = qfont.underline();
    face.strikeOut = qfont.strikeOut();
    // Without an asked width the resolver sets no stretch, leaving AnyStretch, which is 0; that is
    // reported as 100, the natural width.
    face.stretch = qfont.stretch() == QFont::AnyStretch ? 100 : qfont.stretch();
    // The painter target puts the baseline on this whole pixel below the cell's top.
    face.baseline = static_cast<int>(std::lround(resolved.ascent));
    face.cellHeight = resolved.cellHeight;
    return face;
}

double FontFaces::Advance(const DeviceFont& font, std::string_view text)
{
    const ResolvedFont resolved = m_fonts.Resolve(font, &m_device);
    const QFontMetricsF metrics(resolved.font, &m_device);
    // The advance stays fractional, unlike the baseline.
    return metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}
