// A solid brush.
#pragma once

#include "CGdiObject.h"

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF crColor);

    BOOL CreateSolidBrush(COLORREF crColor);

    COLORREF GetColor() const { return m_crColor; }

    // The white brush every device context starts with; owned by the framework.
    static CBrush* GetStockBrush();

private:
    void ReleaseContents() override;

    COLORREF m_crColor = 0xFFFFFFu;
};
