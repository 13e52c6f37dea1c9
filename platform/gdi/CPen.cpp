/*
 * Checks and records style, width and colour; a deleted pen goes back to solid black, one unit
 * wide.
 */
#include "CPen.h"

#include "GdiConstants.h"

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor)
{
    // The result is dropped, so after bad arguments only IsCreated tells that the pen cannot be
    // selected.
    CreatePen(nPenStyle, nWidth, crColor);
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    const bool knownStyle =
        nPenStyle == PS_SOLID || nPenStyle == PS_DASH || nPenStyle == PS_DOT || nPenStyle == PS_NULL;
    if (!knownStyle || nWidth < 0) {
        return FALSE;
    }
    m_nStyle = nPenStyle;
    m_nWidth = nWidth;
    m_crColor = crColor & 0xFFFFFFu;
    SetCreated(true);
    return TRUE;
}

CPen* CPen::GetStockPen()
{
    static CPen stock(PS_SOLID, 1, RGB(0, 0, 0));
    return &stock;
}

void CPen::ReleaseContents()
{
    m_nStyle = PS_SOLID;
    m_nWidth = 1;
    m_crColor = 0;
}
