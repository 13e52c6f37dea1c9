#include "DesktopIcons.h"

#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <cmath>
#include <numbers>

namespace {

// Pixel (x, y) of the 32 x 32 icon covers the unit square from (x, y), so its centre is at +0.5.
QString At(double x, double y)
{
    return QStringLiteral("%1 %2").arg(x, 0, 'f', 2).arg(y, 0, 'f', 2);
}

}  // namespace

QByteArray MakeEmblemSvg()
{
    // The same places as the hand-built 32 x 32 image: card 1 ... 30, axes at column 6 and row 16,
    // the wave over columns 7 ... 27 with an amplitude of 10.
    QString wave = QStringLiteral("M") + At(6.5, 16.5);
    const int steps = 84;
    for (int i = 1; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        wave += QStringLiteral(" L") + At(6.5 + 21.0 * t, 16.5 - 10.0 * std::sin(2.0 * std::numbers::pi * t));
    }
    const QString svg =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">\n"
            "  <title>Sinelog</title>\n"
            "  <rect x=\"1.5\" y=\"1.5\" width=\"29\" height=\"29\" fill=\"#ffffff\" stroke=\"#000000\" "
            "stroke-width=\"1\"/>\n"
            "  <path d=\"M6.5 16.5 H28.5 M27.5 15.5 L28.5 16.5 L27.5 17.5 M6.5 28.5 V3.5 M5.5 4.5 L6.5 3.5 L7.5 4.5\""
            " fill=\"none\" stroke=\"#808080\" stroke-width=\"1\"/>\n"
            "  <path d=\"%1\" fill=\"none\" stroke=\"#000000\" stroke-width=\"1.2\" stroke-linejoin=\"round\"/>\n"
            "</svg>\n")
            .arg(wave);
    return svg.toUtf8();
}

QImage RenderEmblem(const QByteArray& svg, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(svg);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}
