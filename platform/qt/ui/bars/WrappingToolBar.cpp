#include "WrappingToolBar.h"

#include <QAction>
#include <QEvent>
#include <QLayout>
#include <QMetaObject>

#include <algorithm>
#include <optional>

namespace {

// Qt's separator widget draws its line across its orientation; a separator between two rows lies
// along them, so it is told the other orientation. It takes the order by name, having no public class.
void SetSeparatorOrientation(QWidget* pSeparator, Qt::Orientation orientation)
{
    QMetaObject::invokeMethod(pSeparator, "setOrientation", Q_ARG(Qt::Orientation, orientation));
}

}  // namespace

WrappingToolBar::WrappingToolBar(QWidget* pParent) : QToolBar(pParent)
{
    // Qt raises margins to the screen's safe area, which would undo the negative margin that
    // gives Qt's layout its whole row while the bar is wrapped.
    setAttribute(Qt::WA_ContentsMarginsRespectsSafeArea, false);
}

void WrappingToolBar::WrapAt(int nWidth)
{
    nWidth = std::max(nWidth, 0);
    if (nWidth == m_nWrapWidth)
        return;
    const bool bWasWrapped = IsWrapped();
    if (!bWasWrapped)
        m_borders = contentsMargins();
    m_nWrapWidth = nWidth;
    if (!IsWrapped()) {
        // Back to Qt's row: its own margins, separators across the row, and a fresh layout.
        setContentsMargins(m_borders);
        for (const Item& item : VisibleItems())
            if (item.bSeparator)
                SetSeparatorOrientation(item.pWidget, orientation());
        if (QLayout* pLayout = layout())
            pLayout->invalidate();
    }
    updateGeometry();
    if (IsWrapped())
        PlaceItems();
}

std::vector<WrappingToolBar::Item> WrappingToolBar::VisibleItems() const
{
    std::vector<Item> items;
    for (QAction* pAction : actions()) {
        if (!pAction->isVisible())
            continue;
        if (QWidget* pWidget = widgetForAction(pAction))
            items.push_back({pWidget, pAction->isSeparator()});
    }
    return items;
}

std::vector<WrappingToolBar::Placement> WrappingToolBar::Layout(int nWidth, QSize* pSize) const
{
    const QMargins borders = IsWrapped() ? m_borders : contentsMargins();
    const QMargins margins = layout() != nullptr ? layout()->contentsMargins() : QMargins();
    const int spacing = layout() != nullptr ? std::max(layout()->spacing(), 0) : 0;
    const std::vector<Item> items = VisibleItems();
    std::vector<int> extents;
    int rowHeight = 0;
    int separatorExtent = 0;
    int widest = 0;
    for (const Item& item : items) {
        const QSize hint = item.pWidget->sizeHint();
        extents.push_back(hint.width());
        if (item.bSeparator)
            separatorExtent = std::max(separatorExtent, hint.width());
        else
            rowHeight = std::max(rowHeight, hint.height());
        widest = std::max(widest, hint.width());
    }
    const int available =
        std::max(nWidth - borders.left() - borders.right() - margins.left() - margins.right(), widest);
    const auto extent = [&](std::size_t i) { return extents[i]; };
    const auto widthOf = [&](const std::vector<std::size_t>& row) {
        int width = 0;
        for (std::size_t i = 0; i < row.size(); ++i)
            width += (i == 0 ? 0 : spacing) + extent(row[i]);
        return width;
    };

    // Rows of item indices, and for each break between rows the separator drawn there, if any.
    std::vector<std::vector<std::size_t>> rows(1);
    std::vector<std::optional<std::size_t>> breaks;
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::vector<std::size_t>& row = rows.back();
        if (items[i].bSeparator && row.empty()) {
            // A separator never starts a row; right after a break it marks the break.
            if (!breaks.empty() && !breaks.back())
                breaks.back() = i;
            continue;
        }
        const int needed = widthOf(row) + (row.empty() ? 0 : spacing) + extent(i);
        if (needed <= available || row.empty()) {
            row.push_back(i);
            continue;
        }
        if (items[i].bSeparator) {
            breaks.emplace_back(i);
            rows.emplace_back();
            continue;
        }
        // The row breaks at its last separator where it has one, taking the rest along.
        std::vector<std::size_t> carried;
        std::optional<std::size_t> separator;
        const auto last = std::find_if(row.rbegin(), row.rend(), [&](std::size_t k) { return items[k].bSeparator; });
        if (last != row.rend()) {
            const auto at = std::next(last).base();
            separator = *at;
            carried.assign(std::next(at), row.end());
            row.erase(at, row.end());
        }
        if (!carried.empty() && widthOf(carried) + spacing + extent(i) > available) {
            breaks.push_back(separator);
            rows.push_back(std::move(carried));
            breaks.emplace_back();
            rows.emplace_back(std::vector<std::size_t>{i});
            continue;
        }
        breaks.push_back(separator);
        carried.push_back(i);
        rows.push_back(std::move(carried));
    }
    if (rows.back().empty() && rows.size() > 1) {
        rows.pop_back();
        breaks.pop_back();
    }

    std::vector<Placement> placements;
    const int left = borders.left() + margins.left();
    int y = borders.top() + margins.top();
    int widestRow = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (r > 0) {
            if (const std::optional<std::size_t> separator = breaks[r - 1]) {
                placements.push_back({items[*separator].pWidget, QRect(left, y, 0, separatorExtent), true, true});
                y += separatorExtent + spacing;
            }
        }
        int x = left;
        for (std::size_t k : rows[r]) {
            const int width = extent(k);
            placements.push_back({items[k].pWidget, QRect(x, y, width, rowHeight), items[k].bSeparator, false});
            x += width + spacing;
        }
        widestRow = std::max(widestRow, widthOf(rows[r]));
        y += rowHeight + spacing;
    }
    // Separators that fell at the ends of rows and mark no break take no room.
    for (const Item& item : items) {
        const bool placed = std::any_of(placements.begin(), placements.end(),
                                        [&](const Placement& p) { return p.pWidget == item.pWidget; });
        if (!placed)
            placements.push_back({item.pWidget, QRect(), item.bSeparator, false});
    }
    for (Placement& placement : placements)
        if (placement.bBetweenRows)
            placement.rect.setWidth(widestRow);
    if (pSize != nullptr) {
        const int height = y - (rows.empty() ? 0 : spacing) + margins.bottom() + borders.bottom();
        *pSize = QSize(left + widestRow + margins.right() + borders.right(), height);
    }
    return placements;
}

int WrappingToolBar::SingleRowWidth() const
{
    const QMargins borders = IsWrapped() ? m_borders : contentsMargins();
    const int row = layout() != nullptr ? layout()->sizeHint().width() : QToolBar::sizeHint().width();
    return row + borders.left() + borders.right();
}

std::vector<QSize> WrappingToolBar::WrappedSizes() const
{
    std::vector<QSize> sizes;
    const int widest = SingleRowWidth();
    for (int width = 1; width <= widest; ++width) {
        QSize size;
        Layout(width, &size);
        if (sizes.empty() || sizes.back() != size)
            sizes.push_back(size);
    }
    return sizes;
}

QSize WrappingToolBar::sizeHint() const
{
    if (!IsWrapped())
        return QToolBar::sizeHint();
    QSize size;
    Layout(m_nWrapWidth, &size);
    return size;
}

QSize WrappingToolBar::minimumSizeHint() const
{
    return IsWrapped() ? sizeHint() : QToolBar::minimumSizeHint();
}

void WrappingToolBar::PlaceItems()
{
    if (m_bPlacing)
        return;
    m_bPlacing = true;
    // Qt's layout is given a whole row beyond the bar's right edge, so it hides no button; the
    // buttons are then put in their rows.
    QMargins margins = m_borders;
    margins.setRight(m_borders.right() - std::max(0, SingleRowWidth() - width()));
    if (contentsMargins() != margins)
        setContentsMargins(margins);
    for (const Placement& placement : Layout(m_nWrapWidth, nullptr)) {
        if (placement.bSeparator)
            SetSeparatorOrientation(placement.pWidget, placement.bBetweenRows ? Qt::Vertical : Qt::Horizontal);
        placement.pWidget->setGeometry(placement.rect);
    }
    m_bPlacing = false;
}

bool WrappingToolBar::event(QEvent* pEvent)
{
    const bool bHandled = QToolBar::event(pEvent);
    // Qt's layout has just put the buttons back in its row; they go to their rows again at once.
    if (IsWrapped()) {
        switch (pEvent->type()) {
        case QEvent::Resize:
        case QEvent::LayoutRequest:
        case QEvent::Show:
        case QEvent::ActionAdded:
        case QEvent::ActionChanged:
        case QEvent::ActionRemoved:
        case QEvent::StyleChange:
            PlaceItems();
            break;
        default:
            break;
        }
    }
    return bHandled;
}
