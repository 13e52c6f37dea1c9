/*
 * Records item state, reducing flags to 0 or 1 and null text to empty.
 */
#include "CCmdUI.h"

void CCmdUI::Enable(BOOL bOn)
{
    m_bEnabled = bOn ? TRUE : FALSE;
}

void CCmdUI::SetCheck(int nCheck)
{
    m_nCheck = nCheck ? 1 : 0;
}

void CCmdUI::SetText(LPCTSTR lpszText)
{
    m_strText = lpszText ? lpszText : "";
}
