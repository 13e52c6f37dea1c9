// A view's first picture drawn on another thread while its window is shown (private to the
// framework). The picture calls the view's OnDraw off the main thread, so no other code of the
// program may run until it is finished: every path that may run the program's code (a command by
// any route, closing, destroying, resizing, printing) calls FinishAll first.
#pragma once

#include <QImage>
#include <QSize>

#include <future>

#include "AfxTypes.h"
#include "BackgroundWork.h"
#include "Geometry.h"

class CView;
class CWnd;
class QWidget;

class DrawingAhead {
public:
    explicit DrawingAhead(CView* pView);
    DrawingAhead(const DrawingAhead&) = delete;
    DrawingAhead& operator=(const DrawingAhead&) = delete;
    // Finishes a picture still being drawn, while the view is whole.
    ~DrawingAhead();

    // Starts drawing the view at size, unless the view does not allow it, the size is empty, or a
    // picture is being drawn or waits for the first paint already.
    void Start(QSize size);
    // The picture drawn ahead, finished first and taken: a null image when none was drawn or it was
    // drawn for another size. Serves the first paint only.
    QImage Take(QSize size);
    // The document changed or the view took another size: a picture being drawn is finished and
    // dropped, and the paint draws afresh.
    void Discard();
    // The view was resized to size: the picture is dropped unless it was drawn for that size.
    void Resized(QSize size);

    // The view's picture at size, drawn on the calling thread.
    static QImage Draw(CView* pView, QSize size);
    // Every view inside pWindow starts its first picture, at the size the layout gave it.
    static void StartIn(QWidget* pWindow);
    // Waits for every picture being drawn ahead; returns at once when none is. Main thread only.
    static void FinishAll();
    // On a thread drawing a view ahead, the client rectangle the picture is drawn for; FALSE on
    // every other thread and for every other window.
    static BOOL ClientRect(const CWnd* pWnd, RECT* pRect);

private:
    void Finish();

    CView* m_pView;
    std::future<QImage> m_drawing;
    // The work drawing; the picture is handed over before it ends (see Start).
    background::Job m_job;
    QImage m_picture;
    QSize m_size;
};
