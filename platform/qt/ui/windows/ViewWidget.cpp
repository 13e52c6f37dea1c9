#include "ViewWidget.h"

#include <QPainter>

#include <system_error>
#include <utility>

#include "CDC.h"
#include "CView.h"
#include "PainterDC.h"

namespace {

// The view and client rectangle a thread draws ahead for; OnDraw asks for the rectangle while the
// window is still being laid out on the main thread.
thread_local const CWnd* t_pDrawingAhead = nullptr;
thread_local RECT t_drawingAheadRect{};

QImage DrawView(CView* pView, int cx, int cy)
{
    // The same rendering as the PNG export, so the window shows exactly what is exported.
    return RenderToImage(cx, cy, [pView](CDC* pDC) { pView->OnDraw(pDC); });
}

}  // namespace

ViewWidget::ViewWidget(CView* pView) : m_pView(pView)
{
    // A native window of its own, so the view can be found and measured from outside.
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

ViewWidget::~ViewWidget()
{
    FinishDrawingAhead();
    if (m_aheadThread.joinable())
        m_aheadThread.join();
}

void ViewWidget::DrawAhead()
{
    if (m_ahead.valid() || !m_aheadImage.isNull() || !m_pView->CanDrawOnAnyThread() || width() <= 0 || height() <= 0)
        return;
    // A thread of an earlier showing has handed its picture over and is at most ending.
    if (m_aheadThread.joinable())
        m_aheadThread.join();
    m_aheadSize = size();
    CView* pView = m_pView;
    const RECT rect{0, 0, width(), height()};
    try {
        std::promise<QImage> promise;
        m_ahead = promise.get_future();
        // The picture is handed over as soon as it is drawn: the thread's own teardown (Qt's font
        // cache of that thread among it) then goes on beside the window's first paint.
        m_aheadThread = std::thread([pView, rect, promise = std::move(promise)]() mutable {
            t_pDrawingAhead = pView;
            t_drawingAheadRect = rect;
            try {
                QImage image = DrawView(pView, rect.right, rect.bottom);
                t_pDrawingAhead = nullptr;
                promise.set_value(std::move(image));
            } catch (...) {
                t_pDrawingAhead = nullptr;
                promise.set_exception(std::current_exception());
            }
        });
    } catch (const std::system_error&) {
        // Without another thread the first paint draws the picture itself.
        m_ahead = std::future<QImage>();
    }
}

void ViewWidget::FinishDrawingAhead()
{
    if (!m_ahead.valid())
        return;
    try {
        m_aheadImage = m_ahead.get();
    } catch (...) {
        // Whatever stopped the drawing there, the paint meets it again on the window's own thread.
        m_aheadImage = QImage();
    }
}

void ViewWidget::DiscardDrawingAhead()
{
    FinishDrawingAhead();
    m_aheadImage = QImage();
}

void ViewWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    FinishDrawingAhead();
    // A picture drawn ahead serves the first paint only, and only at the size it was drawn for.
    const QImage ahead = std::exchange(m_aheadImage, QImage());
    if (width() <= 0 || height() <= 0)
        return;
    const QImage image = !ahead.isNull() && m_aheadSize == size() ? ahead : DrawView(m_pView, width(), height());
    if (image.isNull())
        painter.fillRect(rect(), Qt::white);
    else
        painter.drawImage(0, 0, image);
}

void AfxDrawViewsAhead(QWidget* pWindow)
{
    if (pWindow != nullptr) {
        for (QWidget* pChild : pWindow->findChildren<QWidget*>()) {
            if (auto* pView = dynamic_cast<ViewWidget*>(pChild))
                pView->DrawAhead();
        }
    }
}

void AfxFinishDrawingAhead(QWidget* pWindow)
{
    if (pWindow != nullptr) {
        for (QWidget* pChild : pWindow->findChildren<QWidget*>()) {
            if (auto* pView = dynamic_cast<ViewWidget*>(pChild))
                pView->FinishDrawingAhead();
        }
    }
}

BOOL AfxDrawingAheadClientRect(const CWnd* pWnd, RECT* pRect)
{
    if (pWnd == nullptr || pWnd != t_pDrawingAhead)
        return FALSE;
    *pRect = t_drawingAheadRect;
    return TRUE;
}
