/*
 * Backs the debug macros: a failed check prints its position and aborts, and a trace goes to the
 * hook if one is set, otherwise to standard error.
 */
#include "Diagnostics.h"

#include <cstdio>
#include <cstdlib>

#include "CObject.h"

namespace {

std::function<void(std::string_view)>& TraceHook()
{
    // Built on first use, so a trace made during another file's static initialisation finds it
    // constructed.
    static std::function<void(std::string_view)> hook;
    return hook;
}

}  // namespace

void AfxAssertFailedLine(const char* lpszFileName, int nLine)
{
    std::fprintf(stderr, "Assertion failed: %s, line %d\n", lpszFileName, nLine);
    std::abort();
}

void AfxAssertValidObject(const CObject* pOb, const char* lpszFileName, int nLine)
{
    if (!pOb)
        AfxAssertFailedLine(lpszFileName, nLine);
    pOb->AssertValid();
}

void AfxTrace(const char* lpszText)
{
    const std::string_view text = lpszText ? lpszText : "";
    if (TraceHook())
        TraceHook()(text);
    else
        std::fwrite(text.data(), 1, text.size(), stderr);
}

void AfxSetTraceHook(std::function<void(std::string_view)> hook)
{
    TraceHook() = std::move(hook);
}
