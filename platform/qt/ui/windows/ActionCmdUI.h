// The command state applied to a menu or tool-bar QAction (private to the framework).
#pragma once

#include "CCmdUI.h"

class QAction;

class ActionCmdUI : public CCmdUI {
public:
    ActionCmdUI(QAction* pAction, UINT nID);

    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetText(LPCTSTR lpszText) override;

private:
    QAction* m_pAction;
};
