/*
 * Checks the number conversions in crt: _gcvt writes a double with five significant digits, atof
 * reads the longest number at the start of a text, and TruncateToInt cuts a double to an int.
 * Tables of inputs and exact results drive most tests. Others join writing and reading to show
 * what survives the round trip, and that the C locale has no influence.
 */
#include "CrtConvert.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The buffer is local, so the text is copied into a string before it goes out of scope.
std::string Gcvt5(double value)
{
    char buffer[crt::kGcvtBufferSize];
    return crt::_gcvt(value, 5, buffer);
}

struct WrittenCase {
    double value;
    const char* text;
};

// The worked examples of the dialog's text form, then the corners of the notation.
constexpr WrittenCase kWritten[] = {
    {10, "10."},
    {-10, "-10."},
    {2, "2."},
    {2.5, "2.5"},
    {0, "0."},
    {0.5, "0.5"},
    {100, "100."},
    {1000, "1000."},
    {12345, "12345"},
    {100000, "1.e+005"},
    {0.05, "5.e-002"},
    {0.012, "1.2e-002"},
    {0.0123, "1.23e-002"},
    {1e9, "1.e+009"},
    {-1e9, "-1.e+009"},
    {0.1, "0.1"},
    {99999, "99999"},
    {99999.5, "100000"},
    {0.099999, "9.9999e-002"},
    {0.0999996, "1.e-001"},
    {9.99996, "10."},
    {3.14159265, "3.1416"},
    {123.456, "123.46"},
    {-1.2345e-300, "-1.2345e-300"},
    {1e300, "1.e+300"},
    {1.7976931348623157e308, "1.7977e+308"},
    {4.9406564584124654e-324, "4.9407e-324"},
    {-0.0, "-0."},
    {kInf, "inf"},
    {-kInf, "-inf"},
    {kNaN, "nan"},
    {-kNaN, "nan"},
};

// The notation follows the value before rounding: 99999.5 is written "100000" while 100000 is
// "1.e+005", and 0.0999996 is "1.e-001" while 0.1 is "0.1". The point stays even with no digits
// after it, unless five digits already stand before it, as in "12345".
TEST(CrtGcvt, WritesFiveSignificantDigitsCharacterForCharacter)
{
    for (const auto& c : kWritten)
        EXPECT_EQ(Gcvt5(c.value), c.text) << "value " << c.value;
}

// Sign, five digits, point and a three-digit exponent give 12 characters. The buffer is filled
// with X first, so a missing end of string would show.
TEST(CrtGcvt, LongestTextFitsTheBufferUncut)
{
    char buffer[crt::kGcvtBufferSize];
    std::memset(buffer, 'X', sizeof buffer);
    crt::_gcvt(-1.2345e-123, 5, buffer);
    EXPECT_STREQ(buffer, "-1.2345e-123");
    EXPECT_EQ(std::strlen(buffer), 12u);
}

struct ReadCase {
    const char* text;
    double value;
};

// Reading stops at the first character that can't continue the number: "1e+" gives 1 because an
// exponent without digits is dropped whole. With no number at all the result is 0, and too large
// an exponent gives infinity.
constexpr ReadCase kRead[] = {
    {" 12", 12},
    {"\t\n 7", 7},
    {"+3", 3},
    {"3x", 3},
    {"2,5", 2},
    {"1e2", 100},
    {"1d2", 100},
    {"1D-2", 0.01},
    {"1E+2", 100},
    {"abc", 0},
    {"", 0},
    {"-", 0},
    {"+", 0},
    {".", 0},
    {".5", 0.5},
    {"5.", 5},
    {"-.5e1", -5},
    {"1e", 1},
    {"1e+", 1},
    {"1e-x", 1},
    {"1.2.3", 1.2},
    {"0x10", 0},
    {"inf", 0},
    {"nan", 0},
    {"1e999", kInf},
    {"-1e999", -kInf},
    {"1e-999", 0},
    {"1e99999999999999999999", kInf},
    {"0.000000000000000000001e21", 1},
    {"10.", 10},
    {"1.2e-002", 0.012},
    {"-1.e+009", -1e9},
    {"4.9407e-324", 4.9406564584124654e-324},
    {"1.7977e+308", kInf},
};

// Here -0 equals 0, so the sign of a zero result needs the next test.
TEST(CrtAtof, ReadsTheLongestNumberPrefix)
{
    for (const auto& c : kRead)
        EXPECT_EQ(crt::atof(c.text), c.value) << "text \"" << c.text << "\"";
}

TEST(CrtAtof, KeepsTheSignOfZero)
{
    EXPECT_TRUE(std::signbit(crt::atof("-0")));
    EXPECT_TRUE(std::signbit(crt::atof("-1e-999")));
    EXPECT_FALSE(std::signbit(crt::atof("0")));
}

TEST(CrtAtof, IgnoresTheCLocale)
{
#ifdef SINELOG_TEST_LOCPATH
    // Must come before the locale is set, since the C library looks up this path when it loads
    // one.
    setenv("LOCPATH", SINELOG_TEST_LOCPATH, 1);
#endif
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "pl_PL.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma is available";
    // The C library itself now reads and writes with a comma.
    EXPECT_EQ(std::atof("2,5"), 2.5);
    EXPECT_EQ(crt::atof("2.5"), 2.5);
    EXPECT_EQ(crt::atof("2,5"), 2.0);
    EXPECT_EQ(Gcvt5(2.5), "2.5");
    EXPECT_EQ(Gcvt5(-1.5e-7), "-1.5e-007");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(CrtTextForm, WrittenTextReadsBackRoundedToFiveDigits)
{
    // Rounding to five digits moves a value by at most half a unit of the fifth digit, which is
    // 5e-5 of the value at worst: 3.14159265 comes back as 3.1416. Writing that again must change
    // nothing more.
    for (const double value : {10.0, -10.0, 0.012, 12345.0, 1e9, 3.14159265, 1e-300}) {
        const double back = crt::atof(Gcvt5(value));
        const double rounded = crt::atof(Gcvt5(back));
        EXPECT_EQ(back, rounded) << value;
        EXPECT_NEAR(back, value, std::fabs(value) * 5e-5) << value;
    }
    // Values of at most five significant digits come back exactly, the sign of zero included.
    for (const double value : {10.0, -10.0, 2.5, 0.05, 0.012, 0.0123, 12345.0, 1e5, -1e9, -0.0, 1.2345e-300}) {
        const double back = crt::atof(Gcvt5(value));
        // Bits are compared because == would take -0 for 0.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(value)) << value;
    }
}

struct TruncationCase {
    double value;
    int result;
};

// A plain cast of a double outside the int range is undefined in C++, so the results there are
// fixed: finite values stop at INT_MAX or INT_MIN, while infinities and NaN give 0.
constexpr TruncationCase kTruncations[] = {
    {0.0, 0},
    {-0.0, 0},
    {2.9, 2},
    {-2.9, -2},
    {0.5, 0},
    {-0.5, 0},
    {108.99, 108},
    {2147483647.0, INT_MAX},
    {2147483647.9, INT_MAX},
    {2147483648.0, INT_MAX},
    {-2147483648.0, INT_MIN},
    {-2147483648.9, INT_MIN},
    {-2147483649.0, INT_MIN},
    {1e300, INT_MAX},
    {-1e300, INT_MIN},
    {kInf, 0},
    {-kInf, 0},
    {kNaN, 0},
    {-kNaN, 0},
};

TEST(CrtTruncate, TowardZeroWithDefinedResultsOutsideInt)
{
    for (const auto& c : kTruncations)
        EXPECT_EQ(crt::TruncateToInt(c.value), c.result) << "value " << c.value;
}

}  // namespace
