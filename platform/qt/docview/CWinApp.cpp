// The application's Qt side: its event loop.
#include "CWinApp.h"

#include <QApplication>

#include "CWnd.h"

int CWinApp::Run()
{
    // Without a visible main window nothing could ever end the loop.
    if (!m_pMainWnd || !m_pMainWnd->IsWindowVisible())
        return 0;
    return QApplication::exec();
}
