// The command state applied to a menu item's or tool-bar button's QAction (private to the framework).
#pragma once

#include <QList>

#include "CCmdUI.h"

class CFrameWnd;
class QAction;

// The property holding the command id of a menu item, a tool-bar button or an accelerator.
inline constexpr const char* kCommandIdProperty = "afxCommandId";

class ActionCmdUI : public CCmdUI {
public:
    ActionCmdUI(QAction* pAction, UINT nID);

    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetText(LPCTSTR lpszText) override;

private:
    QAction* m_pAction;
};

namespace commands {

// Brings the state of each action that carries a command, drop-downs aside, up to date through
// the frame's route.
void UpdateActions(CFrameWnd* pFrame, const QList<QAction*>& actions);

}  // namespace commands
