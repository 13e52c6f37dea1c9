// The parameters of a window's creation, which PreCreateWindow may adjust.
#pragma once

#include "AfxTypes.h"

struct CREATESTRUCT {
    void* lpCreateParams;  // a CCreateContext* for frames and views
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCTSTR lpszName;
    DWORD dwExStyle;
};
using LPCREATESTRUCT = CREATESTRUCT*;
