// The document file's text on its own: what is written, what reads back, and what is refused.
#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "DocumentText.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// NaN compares unequal even to itself, so the tests that use it compare the written text or the
// bits, not the values.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::string Document(const std::string& lines)
{
    return std::string(kDocumentFormatLine) + "\n" + lines;
}

const std::string kDefaultLines = "A=10\nB=10\nC=10\nD=10\nE=10\nF=10\n";

TEST(DocumentText, IsTheFormatLineAndOneLinePerCoefficientInTheShortestForm)
{
    // The sign of zero has to survive in the text, since -0.0 and 0.0 are different bit patterns.
    EXPECT_EQ(FormatDocumentText({10, -0.0, 2.5, 1e308, kInf, -kInf}),
              "Sinelog document 1\nA=10\nB=-0\nC=2.5\nD=1e+308\nE=inf\nF=-inf\n");
    // The shortest form is the fewest digits that still read back to the same double: 0.1 + 0.2
    // needs 17 of them, 5e-324 just one. The sign of a NaN is written too.
    EXPECT_EQ(FormatDocumentText({0.1 + 0.2, 5e-324, 1.0 / 3, kNaN, -kNaN, 123456789}),
              "Sinelog document 1\nA=0.30000000000000004\nB=5e-324\nC=0.3333333333333333\nD=nan\nE=-nan\n"
              "F=123456789\n");
}

TEST(DocumentText, AwkwardValuesReadBackBitForBit)
{
    // The literal -9007199254740993.0 is already rounded by the compiler to -9007199254740992, as
    // doubles are two apart beyond 2^53. The round trip is checked against that stored value.
    const double awkward[] = {
        -0.0,
        0.0,
        5e-324,                              // the smallest subnormal
        2.2250738585072009e-308,             // the largest subnormal
        std::numeric_limits<double>::min(),  // the smallest normal
        1e308,
        std::numeric_limits<double>::max(),
        -std::numeric_limits<double>::max(),
        kInf,
        -kInf,
        kNaN,
        -kNaN,
        0.1 + 0.2,  // 17 significant digits
        1.0 / 3,
        -9007199254740993.0,  // beyond the integers a double holds exactly
        1.2345678901234567e-100,
        10,
    };
    for (const double value : awkward) {
        // Each value in every position, the others kept at their defaults.
        for (std::size_t i = 0; i < 6; ++i) {
            DocumentCoefficients written = {10, 10, 10, 10, 10, 10};
            written[i] = value;
            const DocumentTextReading reading = ParseDocumentText(FormatDocumentText(written));
            ASSERT_EQ(reading.problem, "") << value;
            ASSERT_EQ(reading.kind, DocumentTextKind::Sinelog);
            // Bits are compared because == would accept 0.0 for -0.0 and would reject a NaN that
            // came back intact. Checking all six also shows that an odd value in one position
            // leaves its neighbours alone.
            for (std::size_t j = 0; j < 6; ++j)
                EXPECT_EQ(std::bit_cast<std::uint64_t>(reading.coefficients[j]),
                          std::bit_cast<std::uint64_t>(written[j]))
                    << "value " << value << " at "
                    << "ABCDEF"[i] << ", coefficient "
                    << "ABCDEF"[j];
        }
    }
}

TEST(DocumentText, IsTheSameInALocaleWithADecimalComma)
{
#ifdef SINELOG_TEST_LOCPATH
    // glibc looks in LOCPATH for its locale data, so this has to come before the setlocale call
    // that loads the Polish locale.
    setenv("LOCPATH", SINELOG_TEST_LOCPATH, 1);
#endif
    const DocumentCoefficients values = {2.5, -0.125, 1e-7, 1234567.5, 10, 0.1};
    const std::string plain = FormatDocumentText(values);
    // The name is copied into a string because a later setlocale call may overwrite the buffer
    // behind the returned pointer.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // A failed setlocale returns null and leaves the locale as it was, so skipping here needs no
    // restore.
    if (!std::setlocale(LC_ALL, "pl_PL.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma is available";
    const std::string polish = FormatDocumentText(values);
    const DocumentTextReading reading = ParseDocumentText(plain);
    // The locale belongs to the whole process, so it is put back before any expectation runs and
    // later tests start from the same state.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(polish, plain);
    EXPECT_EQ(reading.problem, "");
    EXPECT_EQ(reading.coefficients, values);
}

struct AcceptedCase {
    const char* name;
    std::string text;
    // In the order A to F, whatever order the text uses. The comparison is a plain ==, so a NaN
    // here could not match.
    DocumentCoefficients expected;
};

TEST(DocumentText, AcceptsAnyOrderAndSkipsUnknownKeys)
{
    // An unknown key may have an empty value, as x.y-z_2 does, whereas an empty value for a
    // coefficient is refused. Keys are case-sensitive: a=7 is skipped and A stays 10. Leading
    // zeros do not mean octal, so 00012 reads as 12.
    const AcceptedCase cases[] = {
        {"InOrder", Document("A=1\nB=2\nC=3\nD=4\nE=5\nF=6\n"), {1, 2, 3, 4, 5, 6}},
        {"AnyOrder", Document("F=6\nD=4\nB=2\nA=1\nC=3\nE=5\n"), {1, 2, 3, 4, 5, 6}},
        {"LaterKeysAfterTheSix", Document(kDefaultLines + "Colour=red\nx.y-z_2=\n"), {10, 10, 10, 10, 10, 10}},
        {"LowerCaseIsAnotherKey", Document("a=7\n" + kDefaultLines), {10, 10, 10, 10, 10, 10}},
        // Some editors begin every UTF-8 file with a byte-order mark.
        {"ByteOrderMarkFirst", "\xEF\xBB\xBF" + Document("A=1\nB=2\nC=3\nD=4\nE=5\nF=6\n"), {1, 2, 3, 4, 5, 6}},
        {"OtherSpellings",
         Document("A=1E2\nB=.5\nC=1.\nD=Infinity\nE=-INF\nF=00012\n"),
         {100, 0.5, 1, kInf, -kInf, 12}},
    };
    for (const AcceptedCase& c : cases) {
        const DocumentTextReading reading = ParseDocumentText(c.text);
        EXPECT_EQ(reading.kind, DocumentTextKind::Sinelog) << c.name;
        EXPECT_EQ(reading.problem, "") << c.name;
        EXPECT_EQ(reading.coefficients, c.expected) << c.name;
    }
}

TEST(DocumentText, EmptyAndForeignFilesAreToldApartAndCarryNoValues)
{
    // Only one byte-order mark is skipped, and a file holding nothing else is Foreign, not Empty.
    // The signature includes the space after "document": without it the file is Foreign, with it
    // but no version the file is a Sinelog document in format ''. LargeForeign, at three times the
    // limit, is still just Foreign, so the size limit is not reported for files of another kind.
    const struct {
        const char* name;
        std::string text;
        DocumentTextKind kind;
    } cases[] = {
        {"Empty", "", DocumentTextKind::Empty},
        {"Notes", "1 2 3\nnot a plot at all\n", DocumentTextKind::Foreign},
        {"OneByte", "S", DocumentTextKind::Foreign},
        {"CutInsideTheSignature", "Sinelog docu", DocumentTextKind::Foreign},
        {"ByteOrderMarkAlone", "\xEF\xBB\xBF", DocumentTextKind::Foreign},
        {"ByteOrderMarkBeforeNotes", "\xEF\xBB\xBFnotes\n", DocumentTextKind::Foreign},
        {"TwoByteOrderMarks", "\xEF\xBB\xBF\xEF\xBB\xBF" + Document(kDefaultLines), DocumentTextKind::Foreign},
        {"SignatureWithoutItsSpace", "Sinelog document\nA=1\n", DocumentTextKind::Foreign},
        {"LargeForeign", std::string(3 * kMaxDocumentBytes, 'x'), DocumentTextKind::Foreign},
    };
    for (const auto& c : cases) {
        const DocumentTextReading reading = ParseDocumentText(c.text);
        EXPECT_EQ(reading.kind, c.kind) << c.name;
        // An empty problem alone does not mean that coefficients were read; a caller has to look
        // at the kind as well.
        EXPECT_EQ(reading.problem, "") << c.name;
    }
}

// A text that is recognised as a Sinelog document but cannot be read, with the exact message
// expected.
struct RefusedCase {
    // Also becomes the last part of the test's name, so it must be unique in the list and made of
    // letters, digits or underscores.
    const char* name;
    std::string text;
    const char* problem;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RefusedCase. Without it the parameter would be printed as raw bytes.
void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.name;
}

class RefusedDocumentText : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedDocumentText, NamesTheFirstProblem)
{
    const RefusedCase& c = GetParam();
    const DocumentTextReading reading = ParseDocumentText(c.text);
    EXPECT_EQ(reading.kind, DocumentTextKind::Sinelog);
    EXPECT_EQ(reading.problem, c.problem);
}

// Several cases fix which problem wins. "B 2" is reported although C to F are missing too, and
// another version is reported before its unfinished last line. F=6.2 without an LF is refused
// though it is a number, since more digits may have been lost; a cut between lines shows only as a
// missing coefficient. A repeated key is refused even with the same value. Numbers out of range
// are not turned into infinity or zero. Excerpts show a tab as '?' and stop after 24 characters
// with "...".
INSTANTIATE_TEST_SUITE_P(
    Damage, RefusedDocumentText,
    ::testing::Values(
        RefusedCase{"OnlyTheFormatLine", Document(""), "the coefficient A is missing"},
        RefusedCase{"MissingE", Document("A=1\nB=2\nC=3\nD=4\nF=6\n"), "the coefficient E is missing"},
        RefusedCase{"RepeatedB", Document("A=1\nB=2\nB=2\nC=3\nD=4\nE=5\nF=6\n"), "line 4 gives B a second time"},
        RefusedCase{"RepeatedAfterTheSix", Document(kDefaultLines + "A=10\n"), "line 8 gives A a second time"},
        RefusedCase{"NoEquals", Document("A=1\nB 2\n"), "line 3, 'B 2', is not a key=value line"},
        RefusedCase{"EmptyKey", Document("=1\n"), "line 2, '=1', is not a key=value line"},
        RefusedCase{"SpaceInKey", Document("A =1\n"), "line 2, 'A =1', is not a key=value line"},
        RefusedCase{"EmptyLine", Document(kDefaultLines + "\n"), "line 8, '', is not a key=value line"},
        RefusedCase{"Letters", Document("A=abc\n"), "line 2: the value of A, 'abc', is not a number"},
        RefusedCase{"EmptyValue", Document("A=\n"), "line 2: the value of A, '', is not a number"},
        RefusedCase{"TrailingText", Document("A=1\nB=2x\n"), "line 3: the value of B, '2x', is not a number"},
        RefusedCase{"DecimalComma", Document("C=2,5\n"), "line 2: the value of C, '2,5', is not a number"},
        RefusedCase{"LeadingSpace", Document("D= 4\n"), "line 2: the value of D, ' 4', is not a number"},
        RefusedCase{"PlusSign", Document("E=+5\n"), "line 2: the value of E, '+5', is not a number"},
        RefusedCase{"Hexadecimal", Document("F=0x10\n"), "line 2: the value of F, '0x10', is not a number"},
        RefusedCase{"Overflow", Document("A=1e999\n"),
                    "line 2: the value of A, '1e999', is beyond the range of a double"},
        RefusedCase{"Underflow", Document("A=1e-400\n"),
                    "line 2: the value of A, '1e-400', is beyond the range of a double"},
        RefusedCase{"ControlCharactersAndLengthInTheExcerpt", Document("A=1\tand a very long tail of words\n"),
                    "line 2: the value of A, '1?and a very long tail o...', is not a number"},
        RefusedCase{"NewerVersion", "Sinelog document 2\n" + kDefaultLines,
                    "it is in format '2', which this version of Sinelog cannot read"},
        RefusedCase{"NewerVersionWithOtherRules", "Sinelog document 2\nwhatever",
                    "it is in format '2', which this version of Sinelog cannot read"},
        RefusedCase{"NoVersion", "Sinelog document \n" + kDefaultLines,
                    "it is in format '', which this version of Sinelog cannot read"},
        RefusedCase{"ByteOrderMarkThenDamage", "\xEF\xBB\xBF" + Document("A=1\nB 2\n"),
                    "line 3, 'B 2', is not a key=value line"},
        RefusedCase{"CarriageReturns", "Sinelog document 1\r\nA=10\r\n", "its lines end in CR LF instead of LF alone"},
        RefusedCase{"CutInTheLastValue", Document("A=1\nB=2\nC=3\nD=4\nE=5\nF=6.2"),
                    "it ends in the middle of a line, so it is incomplete"},
        RefusedCase{"CutInTheFormatLine", std::string(kDocumentFormatLine),
                    "it ends in the middle of a line, so it is incomplete"},
        RefusedCase{"CutAfterTheFourthLine", Document("A=1\nB=2\nC=3\n"), "the coefficient D is missing"},
        RefusedCase{"TooLarge", Document(kDefaultLines + "Note=" + std::string(kMaxDocumentBytes, 'x') + "\n"),
                    "it is larger than 8192 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DocumentText, TheLimitAllowsADocumentOfExactlyItsSize)
{
    std::string text = Document(kDefaultLines + "Note=");
    // The 1 subtracted leaves room for the final LF. The text so far has 54 bytes, so 8137 x's and
    // the LF bring it to 8192.
    text += std::string(kMaxDocumentBytes - text.size() - 1, 'x') + "\n";
    ASSERT_EQ(text.size(), kMaxDocumentBytes);
    EXPECT_EQ(ParseDocumentText(text).problem, "");
    // The added line "x" is not a key=value line either, so this also shows that the size is
    // judged before the lines are.
    EXPECT_EQ(ParseDocumentText(text + "x\n").problem, "it is larger than 8192 bytes");
    // A byte-order mark counts, as the bytes read to tell a longer file do.
    EXPECT_EQ(ParseDocumentText("\xEF\xBB\xBF" + text).problem, "it is larger than 8192 bytes");
    // Dropping four bytes, the LF among them, and adding an LF back leaves 8189, which the three
    // bytes of the mark bring to exactly 8192.
    text.resize(text.size() - 4);
    text += "\n";
    EXPECT_EQ(ParseDocumentText("\xEF\xBB\xBF" + text).problem, "");
}

TEST(DocumentText, OnlyThisVersionsFormatLineMakesAFileReplaceable)
{
    // Only the first line counts, and its LF is part of the match: "damaged" after it does not
    // matter, though ParseDocumentText would refuse that text. Without the LF, the format line
    // could be the beginning of "Sinelog document 10", which must not match.
    const struct {
        std::string head;
        bool replaceable;
    } cases[] = {
        {Document(kDefaultLines), true},
        {Document("damaged"), true},
        {Document(""), true},
        {std::string(kDocumentFormatLine), false},
        {"Sinelog document 2\n", false},
        {"Sinelog document 10\n", false},
        {"Sinelog document 1\r\n", false},
        {"notes\n", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HasDocumentFormatLine(c.head), c.replaceable) << testing::PrintToString(c.head);
}

}  // namespace
