// The state a command's item should show (enabled, checked, text), recorded here and applied
// to their items by the menus' and tool bars' derived classes.
#pragma once

#include <string>

#include "AfxTypes.h"

class CCmdUI {
public:
    CCmdUI() = default;
    explicit CCmdUI(UINT nID) : m_nID(nID) {}
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL bOn = TRUE);
    // 0 unchecked, 1 checked.
    virtual void SetCheck(int nCheck = 1);
    virtual void SetText(LPCTSTR lpszText);

    BOOL IsEnabled() const { return m_bEnabled; }
    // -1 while nobody has set a check state.
    int GetCheck() const { return m_nCheck; }
    const std::string& GetText() const { return m_strText; }

    UINT m_nID = 0;

private:
    BOOL m_bEnabled = FALSE;
    int m_nCheck = -1;
    std::string m_strText;
};
