/*
 * Converts between UTF-8 bytes and code points, one character at a time. Decoding takes the length
 * from the lead byte, gathers six bits from each following byte, then rejects values that the
 * length or Unicode does not allow.
 */
#include "Utf8Sequence.h"

Utf8Sequence AfxUtf8At(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t code = 0;
    if (lead < 0x80) {
        return {lead, 1};
    } else if (lead >= 0xC2 && lead < 0xE0) {
        // C0 and C1 could only begin overlong forms, so leads start at C2 and two-byte codes need
        // no overlong check below.
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return {};
    }
    // Since at lies inside text, the subtraction cannot wrap.
    if (length > text.size() - at)
        return {};
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0u) != 0x80u)
            return {};
        // For E2 82 AC, code goes from 0x2 to 0x82 to 0x20AC.
        code = (code << 6) | (next & 0x3Fu);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool invalid = (code >= 0xD800 && code < 0xE000) || code > 0x10FFFF;
    if (overlong || invalid)
        return {};
    return {code, length};
}

bool AfxAppendUtf8(std::string& rOut, char32_t code)
{
    // Checked before any byte is appended, so a refusal leaves rOut unchanged.
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return false;
    if (code < 0x80) {
        rOut += static_cast<char>(code);
    } else if (code < 0x800) {
        // U+00E9 becomes C3 A9: the top bits give 3, the low six 0x29.
        rOut += static_cast<char>(0xC0 | (code >> 6));
        rOut += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        rOut += static_cast<char>(0xE0 | (code >> 12));
        rOut += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        rOut += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        rOut += static_cast<char>(0xF0 | (code >> 18));
        rOut += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        rOut += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        rOut += static_cast<char>(0x80 | (code & 0x3F));
    }
    return true;
}
