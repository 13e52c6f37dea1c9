/*
 * Runs a dialog built from a template as a modal window. DoModal builds and attaches the widget,
 * lets OnInitDialog fill the controls, then blocks in exec until the dialog is done; meanwhile
 * clicks come back through OnButton to OnOK or OnCancel, which finish through EndDialog. The
 * dialog state exists only from the build until exec returns.
 */
#include "CDialog.h"

#include <QAbstractButton>
#include <QApplication>

#include "AfxRes.h"
#include "CDataExchange.h"
#include "CreationSeam.h"
#include "ResourceLookup.h"
#include "CDialogState.h"
#include "DialogBuilder.h"
#include "WidgetOf.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

// Buttons reach OnOK and OnCancel through the dialog's window, so the map itself stays empty.
BEGIN_MESSAGE_MAP(CDialog, CWnd)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() = default;

int CDialog::DoModal()
{
    // Both failures return -1 before any widget is made, so there is nothing to undo.
    if (creation::Fails(CreationStep::DialogCreate) ||
        qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return -1;
    const DialogTemplateResource* dialogTemplate = AfxFindDialog(m_nIDTemplate);
    if (dialogTemplate == nullptr)
        return -1;

    // The owner is the given parent or else the main window, which takes no input meanwhile.
    QWidget* ownerWidget = m_pParentWnd != nullptr ? native::WidgetOf(m_pParentWnd) : native::MainWidget();
    if (ownerWidget != nullptr)
        ownerWidget = ownerWidget->window();

    auto* dialog = new TemplateDialog(ownerWidget);
    native::AttachWidget(this, dialog);
    dialog->setWindowModality(Qt::ApplicationModal);
    m_pDialogState = std::make_unique<CDialogState>();
    m_pDialogState->dialog = dialog;
    m_pDialogState->baseUnits = BuildDialogFromTemplate(*dialog, *dialogTemplate);
    dialog->onCommand = [this](int nID) { OnButton(nID); };
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
        const int nID = DialogControlId(button);
        // With the dialog as context, the connection ends when the widget is destroyed.
        QObject::connect(button, &QAbstractButton::clicked, dialog, [this, nID] { OnButton(nID); });
    }

    // An override that has set the focus itself returns FALSE, which leaves it where it is.
    if (OnInitDialog()) {
        if (QWidget* first = FirstTabStop(dialog))
            first->setFocus(Qt::TabFocusReason);
    }
    const int nResult = dialog->exec();
    // Once the state is gone, an EndDialog call made during DestroyWindow does nothing.
    m_pDialogState.reset();
    DestroyWindow();
    return nResult;
}

void CDialog::EndDialog(int nResult)
{
    if (m_pDialogState && m_pDialogState->dialog)
        m_pDialogState->dialog->done(nResult);
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return dx.HasFailed() ? FALSE : TRUE;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::OnOK()
{
    // When the exchange fails the dialog stays open, so the user can correct the input.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::OnButton(int nID)
{
    if (nID == IDOK)
        OnOK();
    else if (nID == IDCANCEL)
        OnCancel();
}

QWidget* native::DialogWidgetOf(CWnd* pWnd)
{
    // While DoModal runs the answer is the dialog's own widget; otherwise it is whatever widget
    // the window has.
    if (auto* pDialog = dynamic_cast<CDialog*>(pWnd); pDialog != nullptr && pDialog->GetDialogState() != nullptr)
        return pDialog->GetDialogState()->dialog;
    return pWnd != nullptr ? native::WidgetOf(pWnd) : nullptr;
}
