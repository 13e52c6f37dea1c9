/*
 * Implements the string on a std::string, with positions and counts passed as int. The slicing
 * calls clamp their arguments through ClampPos, while Find and operator[] answer a position
 * outside the text with -1 or a zero character. Format switches the calling thread to the "C"
 * locale while it runs and measures the text before writing it.
 */
#include "CString.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <limits>
#include <utility>

#include <locale.h>

namespace {

// Positions are clamped into the string, as the classic class does, so no call reads outside it.
std::size_t ClampPos(int n, std::size_t size)
{
    // Tested before the cast: -1 as a size_t would be the largest value and clamp to the end
    // instead of the start.
    if (n < 0) {
        return 0;
    }
    return std::min(static_cast<std::size_t>(n), size);
}

// Sizes beyond int saturate, so a huge length cannot come out negative.
int ToInt(std::size_t n)
{
    return n > static_cast<std::size_t>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                         : static_cast<int>(n);
}

// The "C" locale, made once, so that formatting never picks up the user's decimal separator.
locale_t ClassicLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// Switches the locale for one scope. uselocale affects the calling thread alone, where setlocale
// would change the whole process.
class ScopedClassicLocale {
public:
    // uselocale returns the locale it replaced, which the destructor puts back. If newlocale
    // failed, m_previous stays null and the thread's locale is left as it was.
    ScopedClassicLocale() : m_previous(ClassicLocale() ? uselocale(ClassicLocale()) : nullptr) {}
    ~ScopedClassicLocale()
    {
        if (m_previous) {
            uselocale(m_previous);
        }
    }
    ScopedClassicLocale(const ScopedClassicLocale&) = delete;
    ScopedClassicLocale& operator=(const ScopedClassicLocale&) = delete;

private:
    locale_t m_previous;
};

}  // namespace

// A null pointer becomes the empty string, since std::string may not be built from one.
CString::CString(const char* psz) : m_text(psz ? psz : "") {}

CString::CString(std::string_view text) : m_text(text) {}

CString::CString(std::string text) : m_text(std::move(text)) {}

int CString::GetLength() const
{
    return ToInt(m_text.size());
}

// The bytes 61 C3 A9, an "a" and an accented "e", give 2: A9 & C0 is 80, so the last byte is
// skipped.
int CString::GetCharCount() const
{
    // Every byte that is not a UTF-8 continuation byte starts a code point.
    const auto count = std::count_if(m_text.begin(), m_text.end(),
                                     [](char c) { return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u; });
    return ToInt(static_cast<std::size_t>(count));
}

void CString::Format(const char* pszFormat, ...)
{
    if (!pszFormat) {
        m_text.clear();
        return;
    }
    ScopedClassicLocale classic;
    va_list args;
    va_start(args, pszFormat);
    va_list copy;
    va_copy(copy, args);
    // This pass writes nothing and returns the length without the terminator, 5 for "%d" with
    // 12345. It reads copy because a va_list cannot be reused after vsnprintf, and the second pass
    // still needs args.
    const int needed = std::vsnprintf(nullptr, 0, pszFormat, copy);
    va_end(copy);
    if (needed < 0) {
        m_text.clear();
    } else {
        // The extra byte takes the terminator and is cut off by the resize. Writing into a
        // separate buffer lets an argument point into this string's old text, which is replaced
        // only afterwards.
        std::string buffer(static_cast<std::size_t>(needed) + 1, '\0');
        std::vsnprintf(buffer.data(), buffer.size(), pszFormat, args);
        buffer.resize(static_cast<std::size_t>(needed));
        m_text = std::move(buffer);
    }
    va_end(args);
}

CString CString::Left(int nCount) const
{
    return CString(m_text.substr(0, ClampPos(nCount, m_text.size())));
}

CString CString::Mid(int nFirst) const
{
    return CString(m_text.substr(ClampPos(nFirst, m_text.size())));
}

CString CString::Mid(int nFirst, int nCount) const
{
    const std::size_t first = ClampPos(nFirst, m_text.size());
    // The count is limited to what remains after first: Mid(3, 10) on "abcde" takes 2 bytes and
    // gives "de".
    return CString(m_text.substr(first, ClampPos(nCount, m_text.size() - first)));
}

CString CString::Right(int nCount) const
{
    const std::size_t count = ClampPos(nCount, m_text.size());
    return CString(m_text.substr(m_text.size() - count));
}

int CString::Find(char ch, int nStart) const
{
    if (nStart < 0 || static_cast<std::size_t>(nStart) > m_text.size()) {
        return -1;
    }
    const std::size_t pos = m_text.find(ch, static_cast<std::size_t>(nStart));
    return pos == std::string::npos ? -1 : ToInt(pos);
}

int CString::Find(const char* pszSub, int nStart) const
{
    // A start equal to the length is accepted, and an empty pszSub is found there.
    if (!pszSub || nStart < 0 || static_cast<std::size_t>(nStart) > m_text.size()) {
        return -1;
    }
    const std::size_t pos = m_text.find(pszSub, static_cast<std::size_t>(nStart));
    return pos == std::string::npos ? -1 : ToInt(pos);
}

char CString::operator[](int nIndex) const
{
    // Out of range reads give the terminating zero instead of undefined behaviour.
    if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= m_text.size()) {
        return '\0';
    }
    return m_text[static_cast<std::size_t>(nIndex)];
}

CString& CString::operator+=(const CString& other)
{
    m_text += other.m_text;
    return *this;
}

CString& CString::operator+=(const char* psz)
{
    if (psz) {
        m_text += psz;
    }
    return *this;
}

CString& CString::operator+=(char ch)
{
    m_text += ch;
    return *this;
}

CString operator+(const CString& a, const CString& b)
{
    CString result(a);
    result += b;
    return result;
}

CString operator+(const CString& a, const char* b)
{
    CString result(a);
    result += b;
    return result;
}

CString operator+(const char* a, const CString& b)
{
    CString result(a);
    result += b;
    return result;
}
