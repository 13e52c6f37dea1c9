#include "CrtConvert.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

namespace crt {

namespace {

// Enough for 17 significant digits in either notation, with sign and exponent.
constexpr std::size_t kScratch = 64;

// Drops the zeros at the end of a fraction but keeps the point itself.
char* TrimFractionZeros(char* first, char* last)
{
    if (std::find(first, last, '.') == last)
        return last;
    while (last[-1] == '0')
        --last;
    return last;
}

// The decimal exponent of the shortest round-trip text. It can exceed the exact value's next
// to a power of ten that no double equals (the double nearest 1e23 prints as 1e+23), but not
// at the limits the callers compare with, 0.1 and 10 to 10^17, whose doubles print exactly.
int DecimalExponent(double magnitude)
{
    char text[kScratch];
    const auto result = std::to_chars(text, text + kScratch, magnitude, std::chars_format::scientific);
    const char* exponent = std::find(text, result.ptr, 'e') + 1;
    int e = 0;
    std::from_chars(exponent + (*exponent == '+' ? 1 : 0), result.ptr, e);
    return e;
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

char* _gcvt(double value, int digits, char* buffer)
{
    digits = std::clamp(digits, 1, 17);
    if (std::isnan(value)) {
        std::strcpy(buffer, "nan");
        return buffer;
    }
    if (std::isinf(value)) {
        std::strcpy(buffer, value < 0 ? "-inf" : "inf");
        return buffer;
    }

    char* out = buffer;
    if (std::signbit(value))
        *out++ = '-';
    const double magnitude = std::fabs(value);
    if (magnitude == 0.0) {
        std::strcpy(out, "0.");
        return buffer;
    }

    char text[kScratch];
    const int e = DecimalExponent(magnitude);
    if (e >= -1 && e < digits) {
        const int fraction = digits - 1 - e;
        // Rounding may carry into a new digit (99999.5 gives 100000); the text stays plain.
        const auto result = std::to_chars(text, text + kScratch, magnitude, std::chars_format::fixed, fraction);
        char* last = TrimFractionZeros(text, result.ptr);
        out = std::copy(text, last, out);
        *out = '\0';
        return buffer;
    }

    const auto result = std::to_chars(text, text + kScratch, magnitude, std::chars_format::scientific, digits - 1);
    char* mark = std::find(text, result.ptr, 'e');
    out = std::copy(text, TrimFractionZeros(text, mark), out);
    // With one significant digit there is no fraction, yet the point is always written.
    if (std::find(text, mark, '.') == mark)
        *out++ = '.';
    *out++ = 'e';
    const char sign = mark[1];
    *out++ = sign;
    char* exponentDigits = mark + 2;
    const std::size_t count = static_cast<std::size_t>(result.ptr - exponentDigits);
    for (std::size_t pad = count; pad < 3; ++pad)
        *out++ = '0';
    out = std::copy(exponentDigits, result.ptr, out);
    *out = '\0';
    return buffer;
}

double atof(std::string_view text)
{
    std::size_t pos = 0;
    const std::size_t size = text.size();
    while (pos < size && IsSpace(text[pos]))
        ++pos;

    bool negative = false;
    if (pos < size && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }

    // The mantissa's digits, without the point; pointAt counts the digits before it.
    std::string mantissa;
    std::size_t pointAt = std::string::npos;
    for (; pos < size; ++pos) {
        const char c = text[pos];
        if (IsDigit(c)) {
            mantissa.push_back(c);
        } else if (c == '.' && pointAt == std::string::npos) {
            pointAt = mantissa.size();
        } else {
            break;
        }
    }
    if (mantissa.empty())
        return 0.0;
    if (pointAt == std::string::npos)
        pointAt = mantissa.size();

    // The exponent belongs to the number only when at least one digit follows its letter.
    long long exponent = 0;
    if (pos < size && (text[pos] == 'e' || text[pos] == 'E' || text[pos] == 'd' || text[pos] == 'D')) {
        std::size_t look = pos + 1;
        bool exponentNegative = false;
        if (look < size && (text[look] == '+' || text[look] == '-')) {
            exponentNegative = text[look] == '-';
            ++look;
        }
        if (look < size && IsDigit(text[look])) {
            // Saturates far beyond any double's reach, so a long exponent cannot overflow.
            constexpr long long kLimit = 1'000'000'000;
            for (; look < size && IsDigit(text[look]); ++look)
                exponent = std::min(kLimit, exponent * 10 + (text[look] - '0'));
            if (exponentNegative)
                exponent = -exponent;
        }
    }

    const std::size_t firstSignificant = mantissa.find_first_not_of('0');
    if (firstSignificant == std::string::npos)
        return negative ? -0.0 : 0.0;

    // value = 0.mantissa[firstSignificant...] * 10^scale, so scale > 0 means |value| >= 1.
    const long long scale = static_cast<long long>(pointAt) - static_cast<long long>(firstSignificant) + exponent;
    std::string normal = "0.";
    normal.append(mantissa, firstSignificant, std::string::npos);
    normal += 'e';
    normal += std::to_string(scale);

    double magnitude = 0.0;
    const auto result = std::from_chars(normal.data(), normal.data() + normal.size(), magnitude);
    if (result.ec == std::errc::result_out_of_range)
        magnitude = scale > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -magnitude : magnitude;
}

double atof(const char* text)
{
    return text ? atof(std::string_view(text)) : 0.0;
}

int TruncateToInt(double value)
{
    if (std::isnan(value) || std::isinf(value))
        return 0;
    // Both bounds are exactly representable, and truncation keeps everything between them in range.
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(value);
}

}  // namespace crt
