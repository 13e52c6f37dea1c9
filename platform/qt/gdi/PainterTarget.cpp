/*
 * Carries out a device context's drawing calls on a QPainter. Lines, text, bitmaps and fills are
 * held against the part of the painter's coordinates that reaches the device, and what cannot show
 * is mostly cut off or skipped beforehand. Calls that change the painter's pen, font, hints or
 * transform do so between save and restore, so the caller's settings survive. Text goes through
 * the font resolver first, and the face it returns is used both to measure and to draw.
 */
#include "PainterTarget.h"

#include <cmath>

#include <QColor>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLineF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QRectF>
#include <QString>

#include "CBitmap.h"
#include "CFont.h"
#include "GdiConstants.h"
#include "QtString.h"

namespace {

QColor ToQColor(COLORREF color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

Qt::PenStyle ToQtStyle(int nPenStyle)
{
    switch (nPenStyle) {
    case PS_DASH:
        return Qt::DashLine;
    case PS_DOT:
        return Qt::DotLine;
    default:
        return Qt::SolidLine;
    }
}

// Cuts the segment to the area (Liang-Barsky); false when nothing of it lies inside.
bool ClipLine(QLineF& line, const QRectF& area)
{
    const qreal dx = line.dx();
    const qreal dy = line.dy();
    qreal t0 = 0;
    qreal t1 = 1;
    // For each edge, p is how far the whole line moves towards the outside of it and q how far
    // inside it the line starts. A line from x = 0 to 100 against a right edge at 50 has p = 100
    // and q = 50, so t1 drops to 0.5 and the first half is kept.
    const qreal p[4] = {-dx, dx, -dy, dy};
    const qreal q[4] = {line.x1() - area.left(), area.right() - line.x1(), line.y1() - area.top(),
                        area.bottom() - line.y1()};
    for (int i = 0; i < 4; ++i) {
        // A line parallel to this edge never crosses it: it lies wholly outside, or the edge sets
        // no limit. This also keeps the division below from dividing by zero.
        if (p[i] == 0) {
            if (q[i] < 0) {
                return false;
            }
            continue;
        }
        const qreal t = q[i] / p[i];
        // With a negative p the line comes in across this edge, which can only raise t0; otherwise
        // it goes out, which can only lower t1. Once t0 passes t1 nothing is left between them.
        if (p[i] < 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) {
            return false;
        }
    }
    // An uncut line keeps its exact end points rather than recomputed ones.
    if (t0 == 0 && t1 == 1) {
        return true;
    }
    const QPointF start = line.p1();
    line = QLineF(start + QPointF(dx * t0, dy * t0), start + QPointF(dx * t1, dy * t1));
    return true;
}

}  // namespace

PainterTarget::PainterTarget(QPainter& painter) : m_painter(painter) {}

int PainterTarget::GetDeviceCaps(int nIndex) const
{
    const QPaintDevice* device = m_painter.device();
    // A painter that is not active has no device; it then answers 0, as for an index not listed
    // below.
    if (!device) {
        return 0;
    }
    switch (nIndex) {
    case HORZRES:
        return device->width();
    case VERTRES:
        return device->height();
    case LOGPIXELSX:
        return device->logicalDpiX();
    case LOGPIXELSY:
        return device->logicalDpiY();
    default:
        return 0;
    }
}

QRectF PainterTarget::VisibleArea(qreal margin) const
{
    const QPaintDevice* device = m_painter.device();
    if (!device) {
        return {};
    }
    bool invertible = false;
    // Goes from device pixels back to painter coordinates. Under a rotation mapRect gives the
    // bounding box, so the area may be larger than what shows but not smaller. A transform without
    // an inverse, such as a scale by 0, leaves the device's own rectangle.
    const QTransform inverse = m_painter.combinedTransform().inverted(&invertible);
    const QRectF deviceRect(0, 0, device->width(), device->height());
    const QRectF area = invertible ? inverse.mapRect(deviceRect) : deviceRect;
    return area.adjusted(-margin, -margin, margin, margin);
}

void PainterTarget::DrawLine(POINT from, POINT to, int nPenStyle, int nWidth, COLORREF crColor)
{
    QLineF line(from.x, from.y, to.x, to.y);
    // Far-off endpoints are cut to what can show, so the painter never strokes miles of line.
    if (!ClipLine(line, VisibleArea(nWidth + 2.0))) {
        return;
    }
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    // A flat cap ends the line at its end point, which leaves out the last pixel as classic lines do.
    m_painter.setPen(QPen(ToQColor(crColor), nWidth, ToQtStyle(nPenStyle), Qt::FlatCap, Qt::MiterJoin));
    m_painter.drawLine(line);
    m_painter.restore();
}

void PainterTarget::DrawText(POINT topLeft, std::string_view text, const DeviceFont& font, COLORREF crText, int nBkMode,
                             COLORREF crBack)
{
    // Fonts exist only inside a GUI application; without one, text cannot be shaped.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) || !font.params) {
        return;
    }
    const ResolvedFont resolved = m_fonts.Resolve(font, m_painter.device());
    const QString string = AfxToQString(text);
    const QRectF area = VisibleArea(0);
    const QFontMetricsF metrics(resolved.font, m_painter.device());
    const qreal advance = metrics.horizontalAdvance(string);
    const QRectF cell(topLeft.x, topLeft.y, advance, resolved.cellHeight);
    // Only unrotated text can be judged by this cell, since turned text leaves the rectangle; that
    // is always handed to the painter.
    if (font.params->escapement == 0 && !cell.intersects(area)) {
        return;
    }
    m_painter.save();
    // Moving the origin first makes the text turn about its top-left corner and lets background
    // and glyphs be placed from 0, 0.
    m_painter.translate(topLeft.x, topLeft.y);
    if (font.params->escapement != 0) {
        // Escapement counts tenths of a degree anticlockwise, while QPainter turns clockwise for
        // positive angles: 900 becomes -90, and the text runs upwards.
        m_painter.rotate(-font.params->escapement / 10.0);
    }
    if (nBkMode == OPAQUE) {
        m_painter.fillRect(QRectF(0, 0, advance, resolved.cellHeight), ToQColor(crBack));
    }
    m_painter.setFont(resolved.font);
    m_painter.setPen(ToQColor(crText));
    // A whole-pixel baseline keeps every glyph on the same rows wherever the text starts.
    m_painter.drawText(QPointF(0, std::round(resolved.ascent)), string);
    m_painter.restore();
}

void PainterTarget::DrawBitmap(const CBitmap& bitmap, const RECT& source, const RECT& dest)
{
    const CSize size = bitmap.GetSize();
    const auto pixels = bitmap.GetPixels();
    // The image below reads cx times cy pixels straight from this memory, so a shorter buffer must
    // be refused here. The sides are widened before multiplying, so that the product does not
    // overflow an int.
    if (size.cx <= 0 || size.cy <= 0 ||
        pixels.size() < static_cast<std::size_t>(size.cx) * static_cast<std::size_t>(size.cy)) {
        return;
    }
    // The image only borrows the bitmap's pixels for the length of this call.
    const QImage image(reinterpret_cast<const uchar*>(pixels.data()), size.cx, size.cy,
                       static_cast<qsizetype>(size.cx) * 4, QImage::Format_RGB32);
    const QRectF target(dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top);
    const QRectF from(source.left, source.top, source.right - source.left, source.bottom - source.top);
    if (!target.intersects(VisibleArea(1))) {
        return;
    }
    m_painter.save();
    // Whole source pixels cover whole device pixels, without blending neighbours.
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.drawImage(target, image, from);
    m_painter.restore();
}

void PainterTarget::FillRect(const RECT& dest, COLORREF crColor)
{
    // Cutting to the visible area first keeps the painter from being given far-off coordinates,
    // however large the rectangle asked for.
    const QRectF area =
        QRectF(dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top).intersected(VisibleArea(1));
    if (!area.isEmpty()) {
        m_painter.fillRect(area, ToQColor(crColor));
    }
}
