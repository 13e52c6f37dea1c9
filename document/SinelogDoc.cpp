#include "SinelogDoc.h"

#include <bit>
#include <cstdint>
#include <string>

#include "DocumentText.h"
#include "AfxRes.h"
#include "CArchive.h"
#include "CrtConvert.h"
#include "resource.h"

IMPLEMENT_DYNCREATE(CSinelogDoc, CDocument)

BEGIN_MESSAGE_MAP(CSinelogDoc, CDocument)
    ON_COMMAND(ID_WSP, OnWsp)
END_MESSAGE_MAP()

CSinelogDoc::CSinelogDoc() : m_dlgWsp(nullptr) {}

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
    if (ar.IsStoring()) {
        // The array belongs to the caller, so its six values are copied out before it is deleted.
        double* pCoef = m_waveform.GetCoefficients();
        const DocumentCoefficients coef = {pCoef[0], pCoef[1], pCoef[2], pCoef[3], pCoef[4], pCoef[5]};
        delete[] pCoef;
        const std::string text = FormatDocumentText(coef);
        ar.Write(text.data(), static_cast<UINT>(text.size()));
    } else {
        // One byte beyond the limit is enough to tell a document that is too long.
        std::string bytes(kMaxDocumentBytes + 1, '\0');
        // Cuts the buffer to the bytes really read, so the zero padding never reaches the parser:
        // a 100-byte file leaves 100 bytes of the 8193.
        bytes.resize(ar.Read(bytes.data(), static_cast<UINT>(bytes.size())));
        if (ar.HasFailed())
            return;
        const DocumentTextReading reading = ParseDocumentText(bytes);
        // The problem is tested before the kind, because a damaged Sinelog document has the kind
        // Sinelog too, but its coefficients are not set.
        if (!reading.problem.empty()) {
            ar.Refuse(reading.problem);
            return;
        }
        // An empty file, as earlier builds saved, or another program's file keeps the coefficients.
        if (reading.kind != DocumentTextKind::Sinelog)
            return;
        const DocumentCoefficients& coef = reading.coefficients;
        StoreCoefficients(coef[0], coef[1], coef[2], coef[3], coef[4], coef[5]);
    }
}

BOOL CSinelogDoc::IsOwnFile(CArchive& ar)
{
    // Nineteen bytes, the 18 characters and the line feed, which tells this format line from a
    // longer one such as "Sinelog document 12".
    std::string head(kDocumentFormatLine.size() + 1, '\0');
    head.resize(ar.Read(head.data(), static_cast<UINT>(head.size())));
    return HasDocumentFormatLine(head) ? TRUE : FALSE;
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
    CString* const pTexts[] = {&m_dlgWsp.m_strA, &m_dlgWsp.m_strB, &m_dlgWsp.m_strC,
                               &m_dlgWsp.m_strD, &m_dlgWsp.m_strE, &m_dlgWsp.m_strF};
    // Room for the longest five-digit text form, "-1.2345e-100", and its terminator.
    char szBuffer[crt::kGcvtBufferSize];
    for (int i = 0; i < 6; ++i) {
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
    const double stored[] = {a, b, c, d, e, f};
    pCoef = m_waveform.GetCoefficients();
    // Bits, not values: a NaN read back as the same NaN changes nothing, while -0 for 0 does.
    bool bChanged = false;
    for (int i = 0; i < 6; ++i)
        bChanged = bChanged || std::bit_cast<std::uint64_t>(stored[i]) != std::bit_cast<std::uint64_t>(pCoef[i]);
    delete[] pCoef;
    StoreCoefficients(a, b, c, d, e, f);
    if (bChanged)
        SetModifiedFlag();
}

void CSinelogDoc::StoreCoefficients(double a, double b, double c, double d, double e, double f)
{
    // The waveform is set first, since the views are to repaint from the new values; nullptr as
    // the sender leaves no view out.
    m_waveform.SetCoefficients(a, b, c, d, e, f);
    UpdateAllViews(nullptr, 0, nullptr);
}
