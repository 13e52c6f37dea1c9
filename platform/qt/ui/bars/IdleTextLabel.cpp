#include "IdleTextLabel.h"

#include <algorithm>

namespace {

// QStatusBar draws its temporary messages this many pixels from its left edge.
constexpr int kMessageLeft = 6;

}  // namespace

IdleTextLabel::IdleTextLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void IdleTextLabel::moveEvent(QMoveEvent* event)
{
    QLabel::moveEvent(event);
    const int indent = std::max(0, kMessageLeft - x());
    if (indent != this->indent())
        setIndent(indent);
}
