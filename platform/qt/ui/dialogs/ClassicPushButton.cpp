#include "ClassicPushButton.h"

#include <QPainter>
#include <QPen>

namespace {

// Pixels between the button's edge and the mark.
constexpr int kFocusInset = 3;

}  // namespace

ClassicPushButton::ClassicPushButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

void ClassicPushButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    if (!hasFocus())
        return;
    // Some styles draw the focused button as they draw the default one, so the default button
    // would not show that it has the focus; the mark, clear of the frame, is drawn over any style.
    const QRect area = rect().adjusted(kFocusInset, kFocusInset, -kFocusInset - 1, -kFocusInset - 1);
    if (area.width() < 2 || area.height() < 2)
        return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
    painter.drawRect(area);
}
