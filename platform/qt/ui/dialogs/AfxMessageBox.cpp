/*
 * Puts a message to the user and returns the ID of the answer. An installed hook answers first;
 * failing that, a print job or a program without a QApplication reports the text as an error and
 * gets a fixed answer, and otherwise a modal box is run. The low four bits of the type choose the
 * buttons and the next four the icon.
 */
#include "AfxMessageBox.h"

#include <QApplication>
#include <QMessageBox>

#include "AfxReportError.h"
#include "AfxRes.h"
#include "CCommandLineInfo.h"
#include "CWinApp.h"
#include "CWnd.h"
#include "FixedSizeDialog.h"
#include "QtString.h"
#include "WidgetOf.h"

namespace {

// A static inside the function is built on first use, so a hook can be set even while other files'
// globals are still being initialised.
AfxMessageBoxHook& MessageBoxHook()
{
    static AfxMessageBoxHook hook;
    return hook;
}

QMessageBox::Icon IconOf(UINT nType)
{
    // With the Win32 values MB_YESNO | MB_ICONQUESTION is 0x24, so 0x20 is matched here and 0x04
    // picks the buttons.
    switch (nType & 0xF0u) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

}  // namespace

void AfxSetMessageBoxHook(AfxMessageBoxHook hook)
{
    MessageBoxHook() = std::move(hook);
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType)
{
    const char* pszText = lpszText ? lpszText : "";
    if (MessageBoxHook())
        return MessageBoxHook()(pszText, nType);

    const UINT nButtons = nType & 0x0Fu;
    CWinApp* pApp = AfxGetApp();
    // A print job from the command line shows no window, so its messages go where its caller looks.
    const CCommandLineInfo* pCmdInfo = pApp ? pApp->m_pCmdInfo : nullptr;
    const bool bPrintJob = pCmdInfo && (pCmdInfo->m_nShellCommand == CCommandLineInfo::FilePrint ||
                                        pCmdInfo->m_nShellCommand == CCommandLineInfo::FilePrintTo);
    if (bPrintJob || !qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // Without a display the message still reaches the user, and the answer is the safe one.
        AfxReportError(pszText);
        // A Yes/No question has no Cancel to answer with, so it gets IDNO.
        return nButtons == MB_OK ? IDOK : (nButtons == MB_YESNO ? IDNO : IDCANCEL);
    }

    QWidget* pParent = native::MainWidget();
    QMessageBox box(IconOf(nType), pApp ? utf8::ToQString(pApp->GetAppName().view()) : QString(),
                    utf8::ToQString(pszText), QMessageBox::NoButton, pParent);
    // The box sizes itself to its text and keeps that size.
    dialog_style::MarkFixedSizeDialog(box, true, true);
    switch (nButtons) {
    case MB_OKCANCEL:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MB_YESNOCANCEL:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case MB_YESNO:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    default:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok:
        return IDOK;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        // Cancel has no case of its own and ends here.
        return nButtons == MB_OK ? IDOK : IDCANCEL;
    }
}
