/*
 * Checks CString's formatting, lengths, searches and slices. Lengths and positions count bytes of
 * UTF-8 text, while GetCharCount counts code points. Requests that reach outside the string are
 * cut to fit and do not fail.
 */
#include <clocale>

#include <ostream>

#include <gtest/gtest.h>

#include "CString.h"

namespace {

struct IntFormat {
    int value;
    const char* text;
};

// Google Test finds this through the argument's namespace and prints the number for a failing case
// instead of raw bytes.
void PrintTo(const IntFormat& f, std::ostream* os)
{
    *os << f.value;
}

class FormatInteger : public ::testing::TestWithParam<IntFormat> {};

TEST_P(FormatInteger, PercentIIsPlainDecimal)
{
    // The old text shows that Format replaces and does not append.
    CString s("left over");
    s.Format("%i", GetParam().value);
    EXPECT_EQ(s, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Values, FormatInteger,
                         ::testing::Values(IntFormat{0, "0"}, IntFormat{8, "8"}, IntFormat{-8, "-8"},
                                           IntFormat{900, "900"}, IntFormat{1234567, "1234567"},
                                           IntFormat{-2147483647 - 1, "-2147483648"}));

TEST(CString, FormatIgnoresTheProcessLocale)
{
    // These locales write a decimal comma, which would turn 2.50 into 2,50. With none installed
    // the test still runs, and the message says so.
    const char* candidates[] = {"pl_PL.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"};
    const char* chosen = nullptr;
    for (const char* name : candidates) {
        if (std::setlocale(LC_ALL, name)) {
            chosen = name;
            break;
        }
    }
    CString s;
    s.Format("%i|%d|%u|%s|%.2f", 1234567, -5, 7u, "ł", 2.5);
    // The locale belongs to the whole process, so it is put back before later tests run.
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(s, "1234567|-5|7|ł|2.50") << (chosen ? chosen : "no other locale installed");
}

TEST(CString, LengthsCountBytesAndCodePoints)
{
    const CString title("Współczynniki przebiegu");
    // ó and ł take two bytes each, so 23 characters are 25 bytes.
    EXPECT_EQ(title.GetLength(), 25);
    EXPECT_EQ(title.GetCharCount(), 23);
    EXPECT_EQ(CString("żółć").GetCharCount(), 4);
    EXPECT_EQ(CString("żółć").GetLength(), 8);
    EXPECT_TRUE(CString().IsEmpty());
    EXPECT_EQ(CString(static_cast<const char*>(nullptr)).GetLength(), 0);
}

TEST(CString, PartsSearchesAndJoins)
{
    const CString s("Zadawanie\nWsp");
    EXPECT_EQ(s.Find('\n'), 9);
    EXPECT_EQ(s.Find('q'), -1);
    EXPECT_EQ(s.Find("Wsp"), 10);
    // The match starts at 10, so a search from 11 misses it.
    EXPECT_EQ(s.Find("Wsp", 11), -1);
    EXPECT_EQ(s.Left(9), "Zadawanie");
    EXPECT_EQ(s.Mid(10), "Wsp");
    EXPECT_EQ(s.Mid(2, 3), "daw");
    EXPECT_EQ(s.Right(3), "Wsp");
    EXPECT_EQ(s.Left(-4), "");
    EXPECT_EQ(s.Mid(100), "");
    EXPECT_EQ(s.Left(100), s);
    EXPECT_EQ(s[0], 'Z');
    EXPECT_EQ(s[100], '\0');

    CString joined = CString("a") + "b" + CString("c");
    joined += 'd';
    joined += "ef";
    EXPECT_EQ(joined, "abcdef");
    EXPECT_NE(joined, CString("abc"));
    EXPECT_STREQ(static_cast<LPCTSTR>(joined), "abcdef");
    EXPECT_EQ(joined.view(), "abcdef");
    joined.Empty();
    EXPECT_TRUE(joined.IsEmpty());
}

}  // namespace
