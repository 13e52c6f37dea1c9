/*
 * Paints two fixed-size pictures with QPainter: an 85 x 70 emblem with a name below it and a 254 x
 * 45 formula. The emblem uses fixed coordinates throughout. The formula is split into pieces that
 * are measured first, to choose a font size and centre the line, and then drawn from left to right
 * with the same width function, so measuring and drawing agree. Both draw text, so a
 * QGuiApplication must exist before either is called.
 */
#include "PaintedPictures.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cmath>
#include <numbers>

namespace {

const QColor kInk(24, 24, 24);
const QColor kFace(192, 192, 192);

// A piece of the formula's one line: plain text, or a fraction stacked over a bar.
struct Piece {
    // The numerator when denominator is set, otherwise the whole text.
    QString text;
    // Empty marks the piece as plain text, which decides both its width and how it is drawn.
    QString denominator;
};

int PieceWidth(const QFontMetrics& metrics, const Piece& piece)
{
    if (piece.denominator.isEmpty())
        return metrics.horizontalAdvance(piece.text);
    // The wider of the two parts sets the width. Of the 4 extra pixels, the bar drawn later takes
    // one on each side beyond the text, and one on each side stays blank.
    return std::max(metrics.horizontalAdvance(piece.text), metrics.horizontalAdvance(piece.denominator)) + 4;
}

}  // namespace

QImage MakeEmblem()
{
    QImage image(85, 70, QImage::Format_RGB32);
    image.fill(QColor(255, 255, 255));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    painter.setPen(QPen(QColor(0, 51, 128), 3));
    painter.setBrush(QColor(222, 234, 250));
    // The ellipse is centred on (42.5, 27.5), the point where the axis and the wave have their
    // middle too.
    painter.drawEllipse(QRectF(14.5, 2.5, 56, 50));

    painter.setPen(QPen(QColor(110, 110, 110), 1));
    painter.drawLine(QPointF(19, 27.5), QPointF(66, 27.5));

    QPainterPath wave;
    // 44 steps of one pixel make one full period from x = 20.5 to 64.5; at i = 11 the curve peaks
    // at y = 27.5 - 14 = 13.5.
    for (int i = 0; i <= 44; ++i) {
        const double x = 20.5 + i;
        const double y = 27.5 - 14.0 * std::sin(2.0 * std::numbers::pi * i / 44.0);
        if (i == 0)
            wave.moveTo(x, y);
        else
            wave.lineTo(x, y);
    }
    painter.setPen(QPen(QColor(220, 0, 0), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Without this the ellipse's pale blue brush would also fill the area enclosed by the wave.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(wave);

    QFont font("DejaVu Sans");
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0, 51, 128));
    painter.drawText(QRect(0, 54, 85, 15), Qt::AlignCenter, QStringLiteral("Sinelog"));
    return image;
}

QImage MakeFormula()
{
    QImage image(254, 45, QImage::Format_RGB32);
    image.fill(kFace);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::Antialiasing);

    const QString dot = QString(QChar(0x00B7));
    const QString minus = QString(QChar(0x2212));
    const Piece pieces[] = {
        {QStringLiteral("F(x) = "), {}},
        {"A" + dot + "sin(x)", QStringLiteral("B")},
        {QStringLiteral(" + C") + dot + "sin(ln(D" + dot + "x)) " + minus + " ", {}},
        {QStringLiteral("E"), "F" + dot + "x"},
    };

    // The largest size at which the whole line fits with a small margin.
    QFont font("DejaVu Sans");
    int total = 0;
    // Tries 15 pixels first and goes down to 8. If even 8 is too wide the loop simply ends, with
    // font and total both left at that size.
    for (int pixelSize = 15; pixelSize >= 8; --pixelSize) {
        font.setPixelSize(pixelSize);
        const QFontMetrics metrics(font);
        total = 0;
        for (const Piece& piece : pieces)
            total += PieceWidth(metrics, piece);
        // 246 leaves at least 4 of the 254 pixels free on each side.
        if (total <= 246)
            break;
    }
    painter.setFont(font);
    const QFontMetrics metrics(font);

    const double middle = 22.5;
    const int ascent = metrics.ascent();
    const int descent = metrics.descent();
    // Plain text sits centred on the fraction bars.
    const int baseline = static_cast<int>(middle) + (ascent - descent) / 2;
    // Centres the line: a total of 246 starts at x = 4.
    int x = (254 - total) / 2;
    painter.setPen(kInk);
    for (const Piece& piece : pieces) {
        const int width = PieceWidth(metrics, piece);
        if (piece.denominator.isEmpty()) {
            painter.drawText(x, baseline, piece.text);
        } else {
            const int top = metrics.horizontalAdvance(piece.text);
            const int bottom = metrics.horizontalAdvance(piece.denominator);
            // The numerator's descent ends at row 20 and the denominator's ascent begins at row
            // 24, so both keep clear of the bar between 22 and 23.
            painter.drawText(x + (width - top) / 2, static_cast<int>(middle) - 2 - descent, piece.text);
            painter.drawText(x + (width - bottom) / 2, static_cast<int>(middle) + 2 + ascent, piece.denominator);
            painter.fillRect(QRectF(x + 1, middle - 0.5, width - 2, 1.0), kInk);
        }
        // The width includes a fraction's margins, so the next piece starts clear of the bar.
        x += width;
    }
    return image;
}
