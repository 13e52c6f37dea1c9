/*
 * Carries command state from a frame's command route to QActions: UpdateActions wraps one action
 * at a time in a short-lived ActionCmdUI, whose setters keep the base class and the action in
 * step.
 */
#include "ActionCmdUI.h"

#include <QAction>
#include <QMenu>
#include <QVariant>

#include "CFrameWnd.h"
#include "QtString.h"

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
    // Even a check of 0 makes the action checkable, because a check mark shows only on a checkable
    // action.
    if (!m_pAction->isCheckable())
        m_pAction->setCheckable(true);
    if (m_pAction->isChecked() != (nCheck != 0))
        m_pAction->setChecked(nCheck != 0);
}

void ActionCmdUI::SetText(LPCTSTR lpszText)
{
    CCmdUI::SetText(lpszText);
    const QString text = utf8::ToQString(lpszText ? lpszText : "");
    if (m_pAction->text() != text)
        m_pAction->setText(text);
}

void commands::UpdateActions(CFrameWnd* pFrame, const QList<QAction*>& actions)
{
    for (QAction* pAction : actions) {
        const QVariant id = pAction->property(kCommandIdProperty);
        // An action with no id or id 0, or one that opens a menu, has no command to ask about.
        if (!id.isValid() || id.toUInt() == 0 || pAction->menu())
            continue;
        ActionCmdUI state(pAction, id.toUInt());
        pFrame->UpdateCmdUI(&state);
    }
}
