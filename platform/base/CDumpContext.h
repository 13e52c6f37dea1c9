// Where Dump writes: standard error, or a string kept for inspection.
#pragma once

#include <string>

#include "AfxTypes.h"

class CDumpContext {
public:
    // Writes to standard error.
    CDumpContext() = default;
    // Appends to *pText instead; the string must outlive the context.
    explicit CDumpContext(std::string* pText) : m_pText(pText) {}

    CDumpContext& operator<<(LPCTSTR lpsz);
    CDumpContext& operator<<(int n);
    CDumpContext& operator<<(UINT n);
    CDumpContext& operator<<(long n);
    CDumpContext& operator<<(unsigned long n);
    CDumpContext& operator<<(double d);
    CDumpContext& operator<<(const void* p);

private:
    void Write(const std::string& text);

    std::string* m_pText = nullptr;
};

// The shared dump context of debug output.
extern CDumpContext afxDump;
