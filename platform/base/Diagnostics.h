// Debug checks and traces to standard error, which with NDEBUG compile to nothing (VERIFY
// still evaluates its expression).
#pragma once

#include <functional>
#include <string_view>

class CObject;

// Reports a failed check with its source position and ends the program.
[[noreturn]] void AfxAssertFailedLine(const char* lpszFileName, int nLine);
// Checks that pOb is not null and that its AssertValid holds.
void AfxAssertValidObject(const CObject* pOb, const char* lpszFileName, int nLine);
// Writes a trace text to standard error, or to the trace hook when one is set.
void AfxTrace(const char* lpszText);
// Tests set a hook to capture traces; an empty function restores standard error.
void AfxSetTraceHook(std::function<void(std::string_view)> hook);

#ifdef NDEBUG
#define ASSERT(f) ((void)0)
#define VERIFY(f) ((void)(f))
#define ASSERT_VALID(pOb) ((void)0)
#define TRACE0(sz) ((void)0)
#else
#define ASSERT(f) ((f) ? (void)0 : AfxAssertFailedLine(__FILE__, __LINE__))
#define VERIFY(f) ASSERT(f)
#define ASSERT_VALID(pOb) AfxAssertValidObject((pOb), __FILE__, __LINE__)
#define TRACE0(sz) AfxTrace(sz)
#endif
