/*
 * Turns each value into text and hands it to Write, which appends it to the caller's string when
 * one was given and otherwise prints it to standard error. The operators return the context
 * itself, so a chain of << writes its parts in order.
 */
#include "CDumpContext.h"

#include <cstdio>

CDumpContext afxDump;

void CDumpContext::Write(const std::string& text)
{
    if (m_pText)
        *m_pText += text;
    else
        std::fputs(text.c_str(), stderr);
}

CDumpContext& CDumpContext::operator<<(LPCTSTR lpsz)
{
    Write(lpsz ? lpsz : "(null)");
    return *this;
}

CDumpContext& CDumpContext::operator<<(int n)
{
    Write(std::to_string(n));
    return *this;
}

CDumpContext& CDumpContext::operator<<(UINT n)
{
    Write(std::to_string(n));
    return *this;
}

CDumpContext& CDumpContext::operator<<(long n)
{
    Write(std::to_string(n));
    return *this;
}

CDumpContext& CDumpContext::operator<<(unsigned long n)
{
    Write(std::to_string(n));
    return *this;
}

CDumpContext& CDumpContext::operator<<(double d)
{
    char buffer[32];
    // %g keeps six significant digits, so 1234567.0 comes out as 1.23457e+06.
    std::snprintf(buffer, sizeof buffer, "%g", d);
    Write(buffer);
    return *this;
}

CDumpContext& CDumpContext::operator<<(const void* p)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "$%p", p);
    Write(buffer);
    return *this;
}
