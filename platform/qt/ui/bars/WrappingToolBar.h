// The tool bar's widget: Qt's single row when docked, rows of buttons when a floating bar is
// resized (private to the framework).
#pragma once

#include <QMargins>
#include <QToolBar>

#include <vector>

// Qt lays a tool bar out in one row and hides what does not fit; wrapped, the bar lets Qt lay out
// one full row, as for any bar, and then places the buttons in rows of its own. A separator where a row
// breaks becomes a line between the rows, and a row breaks at its last separator where it can, so
// the groups of buttons stay together.
class WrappingToolBar : public QToolBar {
public:
    explicit WrappingToolBar(QWidget* pParent);

    // Wraps the buttons into rows no wider than nWidth, the bar's whole width; 0 gives Qt's row.
    void WrapAt(int nWidth);
    bool IsWrapped() const { return m_nWrapWidth > 0; }
    // The bar's size wrapped at each width that gives another layout, from one column to one row.
    std::vector<QSize> WrappedSizes() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* pEvent) override;

private:
    struct Item {
        QWidget* pWidget;
        bool bSeparator;
    };
    struct Placement {
        QWidget* pWidget;
        QRect rect;
        bool bSeparator;
        bool bBetweenRows;
    };
    std::vector<Item> VisibleItems() const;
    // Where each item goes when the rows are at most nWidth wide, and the size that takes.
    std::vector<Placement> Layout(int nWidth, QSize* pSize) const;
    int SingleRowWidth() const;
    void PlaceItems();

    int m_nWrapWidth = 0;
    QMargins m_borders;
    bool m_bPlacing = false;
};
