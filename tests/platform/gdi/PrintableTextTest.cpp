// What a report on standard error and a menu's file name show of a name: everything that reads
// as itself, and '?' for what would break the line, drive the terminal or turn the text around.
#include <string>

#include <gtest/gtest.h>

#include "PrintableText.h"

namespace {

TEST(PrintableText, ControlsAndDirectionMarksBecomeQuestionMarks)
{
    const struct {
        const char* name;
        std::string text;
        std::string shown;
    } cases[] = {
        {"Plain", "plot.sin", "plot.sin"},
        {"Polish", "Współczynniki ż.sin", "Współczynniki ż.sin"},
        {"LineBreakTabEscapeDelete", "a\nb\tc\x1b[2Jd\x7f", "a?b?c?[2Jd?"},
        {"LeftToRightMark", "a\u200Eb", "a?b"},
        {"RightToLeftMark", "a\u200Fb", "a?b"},
        {"Embeddings", "\u202A\u202B\u202C", "???"},
        {"Overrides", "evil\u202Egnp.exe\u202D", "evil?gnp.exe?"},
        {"Isolates", "\u2066a\u2067b\u2068c\u2069", "?a?b?c?"},
        // Neighbours of the marks are ordinary characters and stay.
        {"Neighbours", "\u200D\u2010\u2029\u202F\u2065\u206A", "\u200D\u2010\u2029\u202F\u2065\u206A"},
        // A mark's first bytes without its last are no mark, and bytes that are no UTF-8 pass.
        {"CutMark", "a\xE2\x80", "a\xE2\x80"},
        {"NotUtf8", "\xff\xfe", "\xff\xfe"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AfxPrintableText(c.text), c.shown) << c.name;
}

}  // namespace
