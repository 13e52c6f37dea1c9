#include "ClassicGroupBox.h"

#include <QPainter>

namespace {

// The title keeps this far from the frame's sides, and its ground reaches one pixel past the text.
constexpr int kTitleInset = 7;
constexpr int kTitleMargin = 1;

}  // namespace

ClassicGroupBox::ClassicGroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

void ClassicGroupBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const QRect frame = rect().adjusted(0, metrics.height() / 2 - 1, 0, 0);
    if (frame.width() >= 2 && frame.height() >= 2) {
        // An etched edge: a shadow line with a highlight line one pixel down and to the right.
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(frame.adjusted(0, 0, -2, -2));
        painter.setPen(palette().color(QPalette::Light));
        painter.drawRect(frame.adjusted(1, 1, -1, -1));
    }
    if (title().isEmpty())
        return;

    const QRect room = rect().adjusted(kTitleInset, 0, -kTitleInset, 0);
    const int flags = static_cast<int>(alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextShowMnemonic |
                      Qt::TextSingleLine;
    const QRect text = metrics.boundingRect(room, flags, title()).intersected(room);
    painter.fillRect(text.adjusted(-kTitleMargin, 0, kTitleMargin, kTitleMargin), palette().brush(backgroundRole()));
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(room, flags, title());
}
