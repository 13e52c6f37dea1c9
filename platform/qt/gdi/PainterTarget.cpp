#include "PainterTarget.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <QColor>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPoint>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QString>

#include "CBitmap.h"
#include "CFont.h"
#include "GdiConstants.h"
#include "LinePixels.h"
#include "StretchedPixels.h"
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

// A 1/1024 of a device unit: nothing any renderer shows, yet exact in a page's numbers.
constexpr qreal kImageEdgeInset = 1.0 / 1024;

// The whole device pixels that the area touches, kept well inside 32 bits.
RECT PixelBounds(const QRectF& area)
{
    constexpr double kLimit = 1 << 30;
    const auto bound = [kLimit](double value) { return static_cast<LONG>(std::clamp(value, -kLimit, kLimit)); };
    return RECT{bound(std::floor(area.left())), bound(std::floor(area.top())), bound(std::ceil(area.right())),
                bound(std::ceil(area.bottom()))};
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
    // The stroke is filled pixel by pixel as the classic line rule walks it, so its start pixel
    // is drawn and its end pixel left out whichever way it runs; only what can show is walked.
    const RECT clip = PixelBounds(VisibleArea(1));
    const QColor color = ToQColor(crColor);
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    if (IsRaster()) {
        ForEachLinePixels(from, to, nWidth, nPenStyle, clip, [this, &color](const RECT& r) {
            m_painter.fillRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), color);
        });
    } else {
        // A page or a picture gets one filled outline per stroke, which shows no seams between
        // the pixels' rectangles wherever it is rasterised.
        QPainterPath path;
        ForEachLinePixels(from, to, nWidth, nPenStyle, clip, [&path](const RECT& r) {
            path.addRect(QRectF(r.left, r.top, r.right - r.left, r.bottom - r.top));
        });
        if (!path.isEmpty()) {
            m_painter.fillPath(path, color);
        }
    }
    m_painter.restore();
}

void PainterTarget::DrawPolyline(std::span<const POINT> points, int nPenStyle, int nWidth, COLORREF crColor)
{
    const QRectF area = VisibleArea(nWidth + 2.0);
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const POINT& point : points) {
        const QPointF at(point.x, point.y);
        // A run that leaves what can show is drawn line by line, each cut to the visible part.
        if (!area.contains(at)) {
            DcTarget::DrawPolyline(points, nPenStyle, nWidth, crColor);
            return;
        }
        polygon.append(at);
    }
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    // Runs go to vector media, which centre a line on its coordinates, while the window puts
    // an odd-width line's middle pixel right of and below them; half a pixel matches the two.
    if (nWidth % 2 != 0) {
        m_painter.translate(0.5, 0.5);
    }
    // A bevel fills only the notch that two flat-capped lines leave at their shared point.
    m_painter.setPen(QPen(ToQColor(crColor), nWidth, ToQtStyle(nPenStyle), Qt::FlatCap, Qt::BevelJoin));
    m_painter.drawPolyline(polygon);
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
    const QString string = utf8::ToQString(text);
    const QRectF area = VisibleArea(0);
    const QFontMetricsF metrics(resolved.font, m_painter.device());
    const qreal advance = metrics.horizontalAdvance(string);
    const QRectF cell(topLeft.x, topLeft.y, advance, resolved.cellHeight);
    if (font.params->escapement == 0 && !cell.intersects(area)) {
        return;
    }
    m_painter.save();
    m_painter.translate(topLeft.x, topLeft.y);
    if (font.params->escapement != 0) {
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
    if (size.cx <= 0 || size.cy <= 0 ||
        pixels.size() < static_cast<std::size_t>(size.cx) * static_cast<std::size_t>(size.cy)) {
        return;
    }
    if (IsRaster()) {
        DrawBitmapPixels(pixels, size.cx, source, dest);
        return;
    }
    // The image only borrows the bitmap's pixels for the length of this call.
    const QImage image(reinterpret_cast<const uchar*>(pixels.data()), size.cx, size.cy,
                       static_cast<qsizetype>(size.cx) * 4, QImage::Format_RGB32);
    QRectF target(dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top);
    const QRectF from(source.left, source.top, source.right - source.left, source.bottom - source.top);
    if (!target.intersects(VisibleArea(1))) {
        return;
    }
    // A page's renderer that takes every pixel an image touches (poppler's does) gives one ending
    // exactly on a pixel's edge a column and a row more, and so stretches and blurs it; ending a
    // hair short of the edge keeps the picture's own pixels there.
    target.adjust(0, 0, -kImageEdgeInset, -kImageEdgeInset);
    m_painter.save();
    // Whole source pixels cover whole device pixels, without blending neighbours.
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    // A page keeps the picture's very pixels: Qt's PDF writer would otherwise store it as JPEG.
    m_painter.setRenderHint(QPainter::LosslessImageRendering, true);
    m_painter.drawImage(target, image, from);
    m_painter.restore();
}

bool PainterTarget::IsRaster() const
{
    return m_painter.paintEngine() && m_painter.paintEngine()->type() == QPaintEngine::Raster;
}

void PainterTarget::DrawBitmapPixels(std::span<const std::uint32_t> pixels, int stride, const RECT& source,
                                     const RECT& dest)
{
    const RECT clip = PixelBounds(VisibleArea(0));
    QImage part;
    QPoint corner;
    bool bNoRoom = false;
    ForEachStretchedRow(pixels, stride, source, dest, clip,
                        [&](LONG y, LONG left, const std::uint32_t* from, std::span<const std::size_t> columns) {
                            if (bNoRoom) {
                                return;
                            }
                            if (part.isNull()) {
                                // The rows come top to bottom, the first at the part's corner.
                                const LONG bottom = std::min(dest.bottom, clip.bottom);
                                corner = QPoint(left, y);
                                part = QImage(static_cast<int>(columns.size()), bottom - y, QImage::Format_RGB32);
                                if (part.isNull()) {
                                    bNoRoom = true;
                                    return;
                                }
                            }
                            auto* to = reinterpret_cast<QRgb*>(part.scanLine(y - corner.y()));
                            for (std::size_t i = 0; i < columns.size(); ++i) {
                                to[i] = from[columns[i]] | 0xFF000000u;
                            }
                        });
    if (!part.isNull()) {
        m_painter.drawImage(corner, part);
    }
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
