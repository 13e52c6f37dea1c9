// The writing rule of the text form: any double with five digits fits 12 characters and the
// terminator and reads back as the value rounded to five significant digits; other digit
// counts stay inside the digits + 8 characters the contract asks for.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "CrtConvert.h"

namespace {

std::uint64_t Bits(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The value rounded to five significant digits, by the C library's own correct rounding.
double RoundedToFiveDigits(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.4e", value);
    return std::strtod(text, nullptr);
}

// Plain notation exactly for 0.1 <= |value| < 100000 (judged before rounding), else d.dddde+XXX
// with a three-digit exponent; a fraction never ends in a zero, and the point is always kept
// except in a plain whole number of five or more digits.
void CheckNotation(double value, const char* text)
{
    const std::string_view written(text);
    const std::size_t e = written.find('e');
    const double magnitude = std::fabs(value);
    const bool plain = magnitude == 0.0 || (magnitude >= 0.1 && magnitude < 100000.0);
    if (plain != (e == std::string_view::npos))
        std::abort();
    const std::string_view mantissa = written.substr(0, e);
    const std::size_t point = mantissa.find('.');
    if (point == std::string_view::npos ? !plain || magnitude < 9999.5 : mantissa.back() == '0')
        std::abort();
    if (!plain && (written.size() != e + 5 || (written[e + 1] != '+' && written[e + 1] != '-')))
        std::abort();
}

// Writes into a heap buffer of exactly the promised size, so a longer text is an overflow.
void CheckWrite(double value, int digits, std::size_t bufferSize)
{
    const auto buffer = std::make_unique<char[]>(bufferSize);
    const char* text = crt::_gcvt(value, digits, buffer.get());
    if (text != buffer.get() || std::strlen(text) >= bufferSize)
        std::abort();
    if (digits != 5 || !std::isfinite(value))
        return;
    if (Bits(crt::atof(text)) != Bits(RoundedToFiveDigits(value)))
        std::abort();
    CheckNotation(value, text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    double value = 0.0;
    std::memcpy(&value, data, size < sizeof value ? size : sizeof value);
    CheckWrite(value, 5, crt::kGcvtBufferSize);
    if (size > sizeof value) {
        const int digits = static_cast<std::int8_t>(data[sizeof value]);
        const int clamped = digits < 1 ? 1 : digits > 17 ? 17 : digits;
        CheckWrite(value, digits, static_cast<std::size_t>(clamped) + 8);
    }
    return 0;
}
