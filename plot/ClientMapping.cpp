#include "ClientMapping.h"

#include "CDC.h"
#include "CRect.h"
#include "GdiConstants.h"
#include "Sinelog1.h"

void DrawInClientArea(CDC* pDC, CWaveform& waveform, CRect& rectClient)
{
    pDC->SetMapMode(MM_ANISOTROPIC);
    // Viewport before window; under the anisotropic mode the order does not change the mapping.
    pDC->SetViewportExt(rectClient.Width(), rectClient.Height());
    pDC->SetWindowExt(800, 600);
    pDC->DPtoLP(rectClient);
    waveform.Draw(pDC, rectClient);
}
