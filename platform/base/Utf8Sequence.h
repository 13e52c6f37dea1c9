// One character of UTF-8 text, decoded strictly: the forms that are not UTF-8 (overlong, surrogate,
// beyond U+10FFFF, cut off) are told apart from the characters; and one character encoded.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct Utf8Sequence {
    char32_t code = 0;
    // The sequence's length in bytes; 0 when the bytes at the place are not a UTF-8 character.
    std::size_t length = 0;
};

// The character that begins at text[at], which must lie inside text.
Utf8Sequence AfxUtf8At(std::string_view text, std::size_t at);

// Appends the character as UTF-8; false, with nothing appended, for a surrogate or a number
// beyond U+10FFFF, which are no characters.
bool AfxAppendUtf8(std::string& rOut, char32_t code);
