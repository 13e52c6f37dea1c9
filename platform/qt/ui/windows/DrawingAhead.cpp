#include "DrawingAhead.h"

#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "CDC.h"
#include "CView.h"
#include "PainterDC.h"
#include "ViewWidget.h"

namespace {

// The view and client rectangle a thread draws ahead for; OnDraw asks for the rectangle while the
// window is still being laid out on the main thread.
thread_local const CWnd* t_pDrawingAhead = nullptr;
thread_local RECT t_drawingAheadRect{};

// The pictures being drawn ahead; touched on the main thread only.
std::vector<DrawingAhead*> g_drawing;

}  // namespace

QImage DrawingAhead::Draw(CView* pView, QSize size)
{
    // The same rendering as the PNG export, so the window shows exactly what is exported.
    return RenderToImage(
        size.width(), size.height(), [pView](CDC* pDC) { pView->OnDraw(pDC); }, RenderSize::Screen);
}

DrawingAhead::DrawingAhead(CView* pView) : m_pView(pView) {}

DrawingAhead::~DrawingAhead()
{
    Finish();
    m_job.Wait();
}

void DrawingAhead::Start(QSize size)
{
    if (m_drawing.valid() || !m_picture.isNull() || !m_pView->CanDrawOnAnyThread() || size.isEmpty())
        return;
    // The work of an earlier showing has handed its picture over and is at most ending.
    m_job.Wait();
    m_size = size;
    CView* pView = m_pView;
    const RECT rect{0, 0, size.width(), size.height()};
    // Shared, so that the work is a copyable function.
    auto pPromise = std::make_shared<std::promise<QImage>>();
    m_drawing = pPromise->get_future();
    // Off the main thread, so that the picture is drawn while the window is created, laid out and
    // mapped. It is handed over as soon as it is drawn: the thread's own teardown (Qt's font cache
    // of that thread among it) then goes on beside the window's first paint.
    m_job = background::Start([pView, rect, pPromise](std::stop_token) {
        t_pDrawingAhead = pView;
        t_drawingAheadRect = rect;
        try {
            QImage image = Draw(pView, QSize(rect.right, rect.bottom));
            t_pDrawingAhead = nullptr;
            pPromise->set_value(std::move(image));
        } catch (...) {
            t_pDrawingAhead = nullptr;
            pPromise->set_exception(std::current_exception());
        }
    });
    if (!m_job) {
        // Without another thread the first paint draws the picture itself.
        m_drawing = std::future<QImage>();
        return;
    }
    g_drawing.push_back(this);
}

void DrawingAhead::Finish()
{
    if (!m_drawing.valid())
        return;
    std::erase(g_drawing, this);
    try {
        m_picture = m_drawing.get();
    } catch (...) {
        // Whatever stopped the drawing there, the paint meets it again on the window's own thread.
        m_picture = QImage();
    }
}

QImage DrawingAhead::Take(QSize size)
{
    Finish();
    QImage picture = std::exchange(m_picture, QImage());
    return m_size == size ? picture : QImage();
}

void DrawingAhead::Discard()
{
    Finish();
    m_picture = QImage();
}

void DrawingAhead::Resized(QSize size)
{
    // Qt delivers the size a hidden view was laid out at when it is first shown; that one keeps it.
    if (size != m_size && (m_drawing.valid() || !m_picture.isNull()))
        Discard();
}

void DrawingAhead::StartIn(QWidget* pWindow)
{
    if (pWindow != nullptr) {
        for (QWidget* pChild : pWindow->findChildren<QWidget*>()) {
            if (auto* pView = dynamic_cast<ViewWidget*>(pChild))
                pView->Ahead().Start(pView->size());
        }
    }
}

void DrawingAhead::FinishAll()
{
    // Finishing takes each from the list.
    while (!g_drawing.empty())
        g_drawing.back()->Finish();
}

BOOL DrawingAhead::ClientRect(const CWnd* pWnd, RECT* pRect)
{
    if (pWnd == nullptr || pWnd != t_pDrawingAhead)
        return FALSE;
    *pRect = t_drawingAheadRect;
    return TRUE;
}
