// The text of a Sinelog document file: the format line "Sinelog document 1", then one line
// "A=value" ... "F=value" per coefficient, each line ended by a line feed. Pure functions of
// bytes, with no framework underneath, so that anything may link them.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// The six coefficients in the order of the formula, A to F.
using DocumentCoefficients = std::array<double, 6>;

// The first line of every document this program writes, without its line feed.
inline constexpr std::string_view kDocumentFormatLine = "Sinelog document 1";
// A Sinelog document longer than this is refused; the program's own are under 200 bytes.
inline constexpr std::size_t kMaxDocumentBytes = 8192;

enum class DocumentTextKind {
    Empty,    // no bytes at all, as earlier builds saved every document
    Foreign,  // does not begin with "Sinelog document ": some other program's file
    Sinelog,  // begins with it: usable when the reading has no problem
};

struct DocumentTextReading {
    DocumentTextKind kind = DocumentTextKind::Empty;
    DocumentCoefficients coefficients{};  // the six values, set only for a usable Sinelog document
    std::string problem;                  // the first problem of an unusable one, as one clause
};

// Reads a whole file's bytes (or its first kMaxDocumentBytes + 1, which is enough to refuse a
// longer one), after a UTF-8 byte-order mark when one comes before the format line. An empty or
// foreign file gives its kind and nothing else; a Sinelog document
// gives all six coefficients, or the first problem found (a missing, repeated or malformed
// line, a value that is no double, another format version, a cut-off last line, its size).
// Unknown keys are skipped, so a later version may add lines without changing the format line.
DocumentTextReading ParseDocumentText(std::string_view bytes);

// The document text for the six coefficients, each value in the shortest decimal form that
// reads back to the same double ("-0", "inf", "-inf", "nan" and "-nan" included), the same
// in every locale.
std::string FormatDocumentText(const DocumentCoefficients& coefficients);

// Whether a file beginning with head is a document of this very format version, which Save
// may therefore replace without asking; head needs only the first line and its line feed.
bool HasDocumentFormatLine(std::string_view head);
