#include "document/SinelogDoc.h"

#include "platform/AfxRes.h"
#include "platform/CArchive.h"
#include "platform/CrtConvert.h"
#include "res/resource.h"

IMPLEMENT_DYNCREATE(CSinelogDoc, CDocument)

BEGIN_MESSAGE_MAP(CSinelogDoc, CDocument)
    ON_COMMAND(ID_WSP, OnWsp)
END_MESSAGE_MAP()

CSinelogDoc::CSinelogDoc()
    : m_dlgWsp(nullptr)
{
}

CSinelogDoc::~CSinelogDoc() = default;

BOOL CSinelogDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    // The coefficients survive File New on purpose: they change only through the dialog.
    return TRUE;
}

void CSinelogDoc::Serialize(CArchive& ar)
{
    // The document keeps nothing in its files: saving writes nothing and loading reads nothing.
    if (ar.IsStoring())
    {
    }
    else
    {
    }
}

void CSinelogDoc::AssertValid() const
{
    CDocument::AssertValid();
}

void CSinelogDoc::Dump(CDumpContext& dc) const
{
    CDocument::Dump(dc);
}

void CSinelogDoc::OnWsp()
{
    double* pCoef = m_waveform.GetCoefficients();
    CString* const pTexts[] = { &m_dlgWsp.m_strA, &m_dlgWsp.m_strB, &m_dlgWsp.m_strC,
                                &m_dlgWsp.m_strD, &m_dlgWsp.m_strE, &m_dlgWsp.m_strF };
    // Room for the longest five-digit text form, "-1.2345e-100", and its terminator.
    char szBuffer[crt::kGcvtBufferSize];
    for (int i = 0; i < 6; ++i)
    {
        crt::_gcvt(pCoef[i], 5, szBuffer);
        *pTexts[i] = szBuffer;
    }
    delete[] pCoef;

    if (m_dlgWsp.DoModal() != IDOK)
        return;

    const double a = crt::atof(m_dlgWsp.m_strA);
    const double b = crt::atof(m_dlgWsp.m_strB);
    const double c = crt::atof(m_dlgWsp.m_strC);
    const double d = crt::atof(m_dlgWsp.m_strD);
    const double e = crt::atof(m_dlgWsp.m_strE);
    const double f = crt::atof(m_dlgWsp.m_strF);
    m_waveform.SetCoefficients(a, b, c, d, e, f);
    UpdateAllViews(nullptr, 0, nullptr);
}
