// One exchange between a dialog's controls and its members, in either direction, which stops at
// its first failed validation so that later DDX/DDV calls of it do nothing.
#pragma once

#include "AfxTypes.h"

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    // The control that the following validation concerns; an edit box gets focus and selection on failure.
    void PrepareCtrl(int nIDC);
    void PrepareEditCtrl(int nIDC);
    // Puts the focus into the last prepared control (its whole text selected) and stops the exchange.
    void Fail();
    BOOL HasFailed() const { return m_bFailed ? TRUE : FALSE; }
    int GetLastControlID() const { return m_nIDLastControl; }

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;

private:
    int m_nIDLastControl = 0;
    bool m_bEditLastControl = false;
    bool m_bFailed = false;
};
