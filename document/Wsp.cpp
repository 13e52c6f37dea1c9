#include "Wsp.h"

#include "DataExchange.h"

BEGIN_MESSAGE_MAP(CWsp, CDialog)
END_MESSAGE_MAP()

CWsp::CWsp(CWnd* pParent) : CDialog(CWsp::IDD, pParent)
{
    m_strA = "10";
    m_strB = "10";
    m_strC = "10";
    m_strD = "10";
    m_strE = "10";
    m_strF = "10";
}

CWsp::~CWsp() = default;

void CWsp::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The rows go in letter order, so a refused OK stops at the first letter whose text is too long.
    DDX_Text(pDX, IDC_A, m_strA);
    DDV_MaxChars(pDX, m_strA, 3);
    DDX_Text(pDX, IDC_B, m_strB);
    DDV_MaxChars(pDX, m_strB, 3);
    DDX_Text(pDX, IDC_C, m_strC);
    DDV_MaxChars(pDX, m_strC, 4);
    DDX_Text(pDX, IDC_D, m_strD);
    DDV_MaxChars(pDX, m_strD, 5);
    DDX_Text(pDX, IDC_E, m_strE);
    DDV_MaxChars(pDX, m_strE, 3);
    DDX_Text(pDX, IDC_F, m_strF);
    DDV_MaxChars(pDX, m_strF, 3);
}
