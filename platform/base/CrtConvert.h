// The C runtime conversions the program relies on, done without the C locale:
// the "_gcvt" number-to-text writer, the "atof" text-to-number reader and the
// one rule by which a double becomes an int.
#pragma once

#include <cstddef>
#include <string_view>

namespace crt {

// Room _gcvt needs for five significant digits: "-1.2345e-300" and a terminator.
inline constexpr std::size_t kGcvtBufferSize = 13;

// Writes value with `digits` significant digits (clamped to 1..17) into buffer, which
// must hold digits + 8 characters; plain notation when 0.1 <= |value| < 10^digits,
// otherwise d.dddde+XXX, trailing fraction zeros removed, the point always kept
// ("10.", "2.5", "1.e+005"). Non-finite values are written "inf", "-inf", "nan".
// Returns buffer.
char* _gcvt(double value, int digits, char* buffer);

// Reads the longest prefix of text of the form [space][sign]digits[.digits][(e|E|d|D)[sign]digits]
// as the nearest double; a text without digits there reads as 0. Overflow gives
// +-inf and underflow the nearest representable value, as strtod does.
double atof(std::string_view text);
double atof(const char* text);

// Truncates toward zero; NaN and infinities give 0, and finite values beyond int
// saturate to INT_MIN or INT_MAX.
int TruncateToInt(double value);

}  // namespace crt
