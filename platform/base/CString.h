// A UTF-8 string with the classic string class's interface; lengths and positions are in bytes.
#pragma once

#include <string>
#include <string_view>

#include "AfxTypes.h"

class CString {
public:
    CString() = default;
    CString(const char* psz);
    CString(std::string_view text);
    CString(std::string text);

    operator LPCTSTR() const { return m_text.c_str(); }
    std::string_view view() const { return m_text; }
    const std::string& str() const { return m_text; }

    int GetLength() const;
    // Number of Unicode code points, for limits a user counts in characters.
    int GetCharCount() const;
    BOOL IsEmpty() const { return m_text.empty() ? TRUE : FALSE; }
    void Empty() { m_text.clear(); }

    // printf-style formatting that ignores the process locale; the previous contents are replaced.
    void Format(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));

    CString Left(int nCount) const;
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Right(int nCount) const;
    // Byte position of the first match at or after nStart, or -1.
    int Find(char ch, int nStart = 0) const;
    int Find(const char* pszSub, int nStart = 0) const;

    char operator[](int nIndex) const;
    char GetAt(int nIndex) const { return (*this)[nIndex]; }

    CString& operator+=(const CString& other);
    CString& operator+=(const char* psz);
    CString& operator+=(char ch);

    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, const char* b);
    friend CString operator+(const char* a, const CString& b);
    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
    friend bool operator==(const CString& a, const char* b) { return a.m_text == std::string_view(b ? b : ""); }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, const char* b) { return !(a == b); }

private:
    std::string m_text;
};
