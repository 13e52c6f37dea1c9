// The coefficients dialog: six texts exchanged with six length-limited edit boxes.
#pragma once

#include "CDialog.h"
#include "CString.h"
#include "resource.h"

class CDataExchange;

class CWsp : public CDialog {
public:
    explicit CWsp(CWnd* pParent = nullptr);
    ~CWsp() override;

    enum { IDD = IDD_WSP };
    CString m_strA;
    CString m_strB;
    CString m_strC;
    CString m_strD;
    CString m_strE;
    CString m_strF;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()
};
