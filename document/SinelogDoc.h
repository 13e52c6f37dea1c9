// The program's document: it owns the waveform and the coefficients dialog and handles the coefficients command.
#pragma once

#include "Wsp.h"
#include "CDocument.h"
#include "Sinelog1.h"

class CArchive;
class CDumpContext;

class CSinelogDoc : public CDocument {
protected:
    CSinelogDoc();
    DECLARE_DYNCREATE(CSinelogDoc)

public:
    CWaveform m_waveform;

protected:
    CWsp m_dlgWsp;

private:
    // The one place the coefficients change: stores A to F and has every view repaint.
    void StoreCoefficients(double a, double b, double c, double d, double e, double f);

public:
    BOOL OnNewDocument() override;
    void Serialize(CArchive& ar) override;

    ~CSinelogDoc() override;
    void AssertValid() const override;
    void Dump(CDumpContext& dc) const override;

protected:
    BOOL IsOwnFile(CArchive& ar) override;

    afx_msg void OnWsp();

    DECLARE_MESSAGE_MAP()
};
