#include "FrameWidget.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QCoreApplication>

#include "CWinApp.h"
#include "CWnd.h"
#include "CWndState.h"
#include "ScreenPlacement.h"
#include "WidgetOf.h"

void FrameWidget::closeEvent(QCloseEvent* pEvent)
{
    CWnd* pWnd = AfxWndOfWidget(this);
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
        AfxFitInsideScreen(*this, false);
    }
    QMainWindow::showEvent(pEvent);
}
