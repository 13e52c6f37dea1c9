// The native child window of a CView: paints the view's drawing on white (private).
#pragma once

#include <QImage>
#include <QSize>
#include <QWidget>

#include <future>
#include <thread>

#include "AfxTypes.h"
#include "Geometry.h"

class CView;
class CWnd;

class ViewWidget : public QWidget {
public:
    explicit ViewWidget(CView* pView);
    ~ViewWidget() override;

    // Starts drawing the first picture on another thread, at the size the layout gave, when the
    // view allows it; the window is shown meanwhile and its first paint takes the picture.
    void DrawAhead();
    // Waits until a picture being drawn ahead is done, so that nothing else reads the document
    // at the same time.
    void FinishDrawingAhead();
    // The document changed after the picture was started: it is drawn again when painted.
    void DiscardDrawingAhead();

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    CView* m_pView;
    // The thread drawing ahead; it is joined when the view goes.
    std::thread m_aheadThread;
    std::future<QImage> m_ahead;
    QImage m_aheadImage;
    QSize m_aheadSize;
};

// Every view inside pWindow starts its first picture (see ViewWidget::DrawAhead).
void AfxDrawViewsAhead(QWidget* pWindow);
// Every view inside pWindow finishes a picture being drawn ahead.
void AfxFinishDrawingAhead(QWidget* pWindow);
// On a thread drawing a view ahead, the client rectangle the picture is drawn for; FALSE on every
// other thread and for every other window.
BOOL AfxDrawingAheadClientRect(const CWnd* pWnd, RECT* pRect);
