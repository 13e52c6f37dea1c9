#include "ActionCmdUI.h"
#include "QtString.h"

#include <QAction>

ActionCmdUI::ActionCmdUI(QAction* pAction, UINT nID) : CCmdUI(nID), m_pAction(pAction) {}

// Each setter changes the action only when the state differs, so idle updates stay quiet.
void ActionCmdUI::Enable(BOOL bOn)
{
    CCmdUI::Enable(bOn);
    if (m_pAction->isEnabled() != static_cast<bool>(bOn))
        m_pAction->setEnabled(bOn);
}

void ActionCmdUI::SetCheck(int nCheck)
{
    CCmdUI::SetCheck(nCheck);
    if (!m_pAction->isCheckable())
        m_pAction->setCheckable(true);
    if (m_pAction->isChecked() != (nCheck != 0))
        m_pAction->setChecked(nCheck != 0);
}

void ActionCmdUI::SetText(LPCTSTR lpszText)
{
    CCmdUI::SetText(lpszText);
    const QString text = AfxToQString(lpszText ? lpszText : "");
    if (m_pAction->text() != text)
        m_pAction->setText(text);
}
