// A pen: line style, width in logical units (0 = one device pixel) and colour.
#pragma once

#include "CGdiObject.h"

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int nPenStyle, int nWidth, COLORREF crColor);

    // FALSE for an unknown style or a negative width; the pen stays as it was.
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);

    int GetStyle() const { return m_nStyle; }
    int GetWidth() const { return m_nWidth; }
    COLORREF GetColor() const { return m_crColor; }

    // The black one-unit pen every device context starts with; owned by the framework.
    static CPen* GetStockPen();

private:
    void ReleaseContents() override;

    int m_nStyle = 0;
    int m_nWidth = 1;
    COLORREF m_crColor = 0;
};
