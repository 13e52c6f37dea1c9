// The native child window of a CView: paints the view's drawing on white (private).
#pragma once

#include <QWidget>

#include "DrawingAhead.h"

class CView;

class ViewWidget : public QWidget {
public:
    explicit ViewWidget(CView* pView);
    ~ViewWidget() override;

    // The first picture, drawn on another thread while the window is shown (DrawingAhead.h).
    DrawingAhead& Ahead() { return m_ahead; }

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    CView* m_pView;
    DrawingAhead m_ahead;
};
