// The reading rule of the text form: any bytes read without fault, and to the same double,
// bit for bit, as a reference built only from the rule and the C library.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <locale.h>

#include "CrtConvert.h"

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The longest prefix of the rule [space][sign]digits[.digits][(e|E|d|D)[sign]digits], with
// its exponent letter written as 'e'; empty when no digit comes where the digits belong.
std::string AcceptedPrefix(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && std::string_view(" \t\n\v\f\r").find(text[i]) != std::string_view::npos)
        ++i;
    std::string prefix;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        prefix += text[i++];
    bool point = false;
    bool digits = false;
    for (; i < text.size(); ++i) {
        if (IsDigit(text[i])) {
            digits = true;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
        prefix += text[i];
    }
    if (!digits)
        return {};
    if (i < text.size() && std::string_view("eEdD").find(text[i]) != std::string_view::npos) {
        std::string exponent = "e";
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            exponent += text[j++];
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j]))
                exponent += text[j++];
            prefix += exponent;
        }
    }
    return prefix;
}

// glibc's strtod rounds every decimal text, however long, correctly to nearest (it works in
// multiple precision, long inputs near a halfway point included), and gives the
// nearest subnormal, zero or infinity beyond the range. On a prefix made only of the rule's
// characters its extensions (hex, "inf", "nan", locale digits) cannot apply; the "C" locale
// fixes the point. The rule's own part, which prefix counts, is written out above.
double Reference(std::string_view text)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    const std::string prefix = AcceptedPrefix(text);
    if (prefix.empty())
        return 0.0;
    char* end = nullptr;
    const double value = strtod_l(prefix.c_str(), &end, cLocale);
    if (end != prefix.c_str() + prefix.size())
        std::abort();  // the prefix is not a whole number text, so the reference itself is wrong
    return value;
}

std::uint64_t Bits(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double value = crt::atof(text);
    if (Bits(value) != Bits(Reference(text)))
        std::abort();
    // The C-string form stops at the first NUL, as the view form treats it as the end.
    const std::string terminated(text);
    if (Bits(crt::atof(terminated.c_str())) != Bits(crt::atof(std::string_view(terminated.c_str()))))
        std::abort();
    return 0;
}
