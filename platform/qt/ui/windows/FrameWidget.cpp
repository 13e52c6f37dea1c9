#include "FrameWidget.h"

#include <QCloseEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QShowEvent>
#include <QWindow>
#include <QCoreApplication>

#include "CWinApp.h"
#include "CWnd.h"
#include "CWndState.h"
#include "ScreenPlacement.h"
#include "WidgetOf.h"

void FrameWidget::closeEvent(QCloseEvent* pEvent)
{
    CWnd* pWnd = native::WndOfWidget(this);
    if (!CWndState::RequestClose(pWnd)) {
        pEvent->ignore();
        return;
    }
    pEvent->accept();
    // Closing the main window ends the event loop; the frame is destroyed after it returns.
    CWinApp* pApp = AfxGetApp();
    if (pApp && pWnd && pApp->m_pMainWnd == pWnd)
        QCoreApplication::exit(0);
}

void FrameWidget::showEvent(QShowEvent* pEvent)
{
    if (!m_bShown) {
        m_bShown = true;
        placement::FitInsideScreen(*this, false);
    }
    QMainWindow::showEvent(pEvent);
    if (QWindow* pWindow = windowHandle())
        pWindow->installEventFilter(this);
}

bool FrameWidget::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // A window manager that leaves the window where it was frames it unseen by moves and sizes;
    // it has drawn the frame by the time the window is first exposed.
    if (pEvent->type() == QEvent::Expose && pWatched == windowHandle())
        FitNewFrame();
    return QMainWindow::eventFilter(pWatched, pEvent);
}

void FrameWidget::moveEvent(QMoveEvent* pEvent)
{
    QMainWindow::moveEvent(pEvent);
    FitNewFrame();
}

void FrameWidget::resizeEvent(QResizeEvent* pEvent)
{
    QMainWindow::resizeEvent(pEvent);
    FitNewFrame();
}

void FrameWidget::FitNewFrame()
{
    // Only a frame not fitted yet moves the window: where the user puts it afterwards is theirs.
    if (!m_bShown || !isVisible() || isMaximized() || isFullScreen())
        return;
    const QMargins margins = placement::FrameMargins(*this);
    if (margins == m_fittedFrame)
        return;
    m_fittedFrame = margins;
    placement::KeepFrameInsideScreen(*this);
}
