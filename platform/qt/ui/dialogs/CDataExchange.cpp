/*
 * Remembers which control an exchange prepared last, so that a failure can send the user back to
 * it.
 */
#include "CDataExchange.h"

#include <QLineEdit>

#include "CDialogState.h"
#include "DialogBuilder.h"

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate),
      m_pDlgWnd(pDlgWnd)
{}

void CDataExchange::PrepareCtrl(int nIDC)
{
    m_nIDLastControl = nIDC;
    m_bEditLastControl = false;
}

void CDataExchange::PrepareEditCtrl(int nIDC)
{
    m_nIDLastControl = nIDC;
    m_bEditLastControl = true;
}

void CDataExchange::Fail()
{
    // Recorded before the lookup, so the failure stands even when the control is not found.
    m_bFailed = true;
    QWidget* control = FindDialogControl(native::DialogWidgetOf(m_pDlgWnd), m_nIDLastControl);
    if (control == nullptr)
        return;
    control->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(control); edit != nullptr && m_bEditLastControl)
        edit->selectAll();
}
