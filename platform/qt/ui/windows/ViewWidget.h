// The native child window of a CView: paints the view's drawing on white (private).
#pragma once

#include <QWidget>

class CView;

class ViewWidget : public QWidget {
public:
    explicit ViewWidget(CView* pView);

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    CView* m_pView;
};
