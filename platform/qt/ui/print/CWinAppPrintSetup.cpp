// Print Setup: the printer and its page settings for every later print of the run.
#include "CWinApp.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPushButton>

#include "AppPrinter.h"
#include "PagePrinting.h"

void CWinApp::OnFilePrintSetup()
{
    QPrintDialog dialog(&AfxAppPrinter(), AfxMainWidget());
    dialog.setObjectName(QStringLiteral("AfxPrintSetupDialog"));
    dialog.setWindowTitle(QStringLiteral("Print Setup"));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, false);
    // The dialog only chooses; nothing is printed when it is confirmed.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    }
    dialog.exec();
}
