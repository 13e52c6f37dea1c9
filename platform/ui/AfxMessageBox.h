// Message boxes, with a hook through which tests record messages instead of showing them.
#pragma once

#include <functional>
#include <string_view>

#include "AfxRes.h"
#include "AfxTypes.h"

inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_OKCANCEL = 0x0001;
inline constexpr UINT MB_YESNOCANCEL = 0x0003;
inline constexpr UINT MB_YESNO = 0x0004;
inline constexpr UINT MB_ICONERROR = 0x0010;
inline constexpr UINT MB_ICONQUESTION = 0x0020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x0030;
inline constexpr UINT MB_ICONINFORMATION = 0x0040;

inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Shows lpszText modally, owned by the main window; returns the button pressed
// (IDOK, IDCANCEL, IDYES or IDNO).
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK);

// While a hook is set AfxMessageBox returns its answer instead of showing anything; an empty
// function removes the hook.
using AfxMessageBoxHook = std::function<int(std::string_view text, UINT nType)>;
void AfxSetMessageBoxHook(AfxMessageBoxHook hook);
