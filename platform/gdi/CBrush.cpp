/*
 * Holds one colour, cut to its 24 colour bits, as the whole brush; deleting the brush makes it
 * white again.
 */
#include "CBrush.h"

CBrush::CBrush(COLORREF crColor)
{
    CreateSolidBrush(crColor);
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor)
{
    m_crColor = crColor & 0xFFFFFFu;
    SetCreated(true);
    return TRUE;
}

CBrush* CBrush::GetStockBrush()
{
    static CBrush stock(RGB(255, 255, 255));
    return &stock;
}

void CBrush::ReleaseContents()
{
    m_crColor = RGB(255, 255, 255);
}
