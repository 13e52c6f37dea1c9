/*
 * Checks how command-line arguments become a HeadlessParse, which carries either options or a
 * one-line error. Tables of argument lists are run through Parse, and the result is compared field
 * by field with the expected command, path, size, coefficients, format and document. Lines without
 * a headless option must give no error and HeadlessCommand::None, while wrong ones must give an
 * exact message that ends in a pointer to the help. The last test holds the usage text to the
 * forms that the parser is meant to take.
 */
#include "HeadlessOptions.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Lets a test pass its list of arguments directly, without the program's name. The views are not
// copies of the text: those used here point to string literals, which live as long as the program,
// so a view of a temporary string must not be put in a list.
HeadlessParse Parse(std::vector<std::string_view> args)
{
    return ParseHeadlessOptions(args);
}

using Coefficients = std::array<double, 6>;
// What the parser must give when the line has no --coefficients, also for lines that ask for no
// headless command at all.
constexpr Coefficients kDefaults = {10, 10, 10, 10, 10, 10};

// One accepted command line and the options it must give. Fields that the line does not mention
// are expected at their defaults, so a row also shows that one option does not disturb another.
struct ValidCase {
    // The arguments after the program's name, so an empty list stands for a start without
    // arguments.
    std::vector<std::string_view> args;
    // None means that the line holds no headless request. The old print forms -p and -pt, a plain
    // file name and whatever follows "--" all end there, without an error.
    HeadlessCommand command;
    // The output name as it was typed. A joined value starts after the first "=", so
    // "--table=a=b.csv" gives "a=b.csv", and "-" is kept as it is.
    std::string path;
    // Stays 800, with a height of 600, unless --size is given. The separator may be x or X, and
    // both 1 and 16384 are accepted in each direction.
    int width;
    int height;
    // A value is read as far as it makes a number, and 0 stands for one that does not start as a
    // number. In "1e2,1d1, 3,-0.5,abc," the d works as an exponent mark, the blank before 3 is
    // skipped, "abc" gives 0 and the empty text after the last comma counts as a sixth value, 0.
    // Likewise "3x" gives 3, "1e" gives 1 and "--1" gives 0.
    Coefficients coefficients;
};

// The argument after an option is taken as its value even when it looks like an option itself:
// "--table --help" writes a table to a file named "--help" and does not show the help. The options
// may come in either order, as the rows that start with --size and --coefficients show.
const ValidCase kValid[] = {
    {{}, HeadlessCommand::None, "", 800, 600, kDefaults},
    {{"plot.sinelog"}, HeadlessCommand::None, "", 800, 600, kDefaults},
    {{"-p", "a.doc"}, HeadlessCommand::None, "", 800, 600, kDefaults},
    {{"-pt", "a.doc", "Printer"}, HeadlessCommand::None, "", 800, 600, kDefaults},
    {{"--", "--export"}, HeadlessCommand::None, "", 800, 600, kDefaults},
    {{"-p", "--", "-file"}, HeadlessCommand::None, "", 800, 600, kDefaults},
    {{"--help"}, HeadlessCommand::Help, "", 800, 600, kDefaults},
    {{"--version"}, HeadlessCommand::Version, "", 800, 600, kDefaults},
    {{"--export", "plot.png"}, HeadlessCommand::Export, "plot.png", 800, 600, kDefaults},
    {{"--export", "out/Plot.SVG", "--size", "1024x768"}, HeadlessCommand::Export, "out/Plot.SVG", 1024, 768, kDefaults},
    {{"--size", "1X1", "--export", "p.pdf"}, HeadlessCommand::Export, "p.pdf", 1, 1, kDefaults},
    {{"--export", "p.png", "--size", "16384x16384"}, HeadlessCommand::Export, "p.png", 16384, 16384, kDefaults},
    {{"--export", "p.png", "--coefficients", "1,2,3,4,5,6"},
     HeadlessCommand::Export,
     "p.png",
     800,
     600,
     {1, 2, 3, 4, 5, 6}},
    {{"--table", "-"}, HeadlessCommand::Table, "-", 800, 600, kDefaults},
    {{"--table", "t.csv", "--coefficients", "1e2,1d1, 3,-0.5,abc,"},
     HeadlessCommand::Table,
     "t.csv",
     800,
     600,
     {100, 10, 3, -0.5, 0, 0}},
    {{"--coefficients", ".5,+2,3x,1e,-,.", "--table", "t.csv"},
     HeadlessCommand::Table,
     "t.csv",
     800,
     600,
     {0.5, 2, 3, 1, 0, 0}},
    // An option's value may be joined to it with "=", and the argument after an option is its value.
    {{"--export=p.png", "--size=8x6", "--coefficients=1,2,3,4,5,6"},
     HeadlessCommand::Export,
     "p.png",
     8,
     6,
     {1, 2, 3, 4, 5, 6}},
    {{"--table=a=b.csv"}, HeadlessCommand::Table, "a=b.csv", 800, 600, kDefaults},
    {{"--table", "--odd.csv"}, HeadlessCommand::Table, "--odd.csv", 800, 600, kDefaults},
    {{"--export", "--help.png"}, HeadlessCommand::Export, "--help.png", 800, 600, kDefaults},
    {{"--table", "--help"}, HeadlessCommand::Table, "--help", 800, 600, kDefaults},
    {{"--table", "-", "--coefficients", "--1,2,3,4,5,-6"}, HeadlessCommand::Table, "-", 800, 600, {0, 2, 3, 4, 5, -6}},
    {{"--summary", "-"}, HeadlessCommand::Summary, "-", 800, 600, kDefaults},
    {{"--coefficients=1,2,3,4,5,6", "--summary=s.csv"},
     HeadlessCommand::Summary,
     "s.csv",
     800,
     600,
     {1, 2, 3, 4, 5, 6}},
};

TEST(HeadlessOptions, ValidCommandLines)
{
    for (const auto& c : kValid) {
        const HeadlessParse parse = Parse(c.args);
        // Added to each expectation, because all rows share one test and a failure would not tell
        // which row it came from.
        const std::string line = testing::PrintToString(c.args);
        EXPECT_EQ(parse.error, "") << line;
        EXPECT_EQ(parse.options.command, c.command) << line;
        EXPECT_EQ(parse.options.path, c.path) << line;
        EXPECT_EQ(parse.options.width, c.width) << line;
        EXPECT_EQ(parse.options.height, c.height) << line;
        // Exact comparison is meant here: the rows use values such as 0.5 and 100, which a double
        // holds without rounding.
        EXPECT_EQ(parse.options.coefficients, c.coefficients) << line;
        // No row of the table uses --document, so the name must stay empty throughout.
        EXPECT_EQ(parse.options.documentPath, "") << line;
    }
}

// The format is filled in from --format alone: "plot.png" by itself leaves it empty. A named
// format is stored in lower case, so SVG becomes "svg", it makes a name without an extension
// acceptable, and it wins over an extension that says otherwise, as pdf does over "page.png".
TEST(HeadlessOptions, ANamedFormatTakesThePlaceOfTheExtension)
{
    const struct {
        std::vector<std::string_view> args;
        // The empty text stands for a line without --format.
        const char* format;
    } cases[] = {
        {{"--export", "plot.png"}, ""},
        {{"--export", "/tmp/thumbnail", "--format", "png"}, "png"},
        {{"--export=out.tmp", "--format=SVG"}, "svg"},
        {{"--format", "pdf", "--export", "page.png"}, "pdf"},
    };
    for (const auto& c : cases) {
        const HeadlessParse parse = Parse(c.args);
        EXPECT_EQ(parse.error, "") << testing::PrintToString(c.args);
        EXPECT_EQ(parse.options.format, c.format) << testing::PrintToString(c.args);
    }
}

// The document may be named before or after the command, and its name may contain a blank.
TEST(HeadlessOptions, ADocumentIsNamedForEachCommand)
{
    // The vector type is spelled out for each element because a range-based for cannot deduce a
    // type from nested braces alone.
    for (const std::vector<std::string_view>& args :
         {std::vector<std::string_view>{"--export", "p.png", "--document", "saved plot.sin", "--size", "8x6"},
          std::vector<std::string_view>{"--document", "saved plot.sin", "--table", "-"},
          std::vector<std::string_view>{"--summary", "-", "--document", "saved plot.sin"}}) {
        const HeadlessParse parse = Parse(args);
        EXPECT_EQ(parse.error, "") << testing::PrintToString(args);
        EXPECT_EQ(parse.options.documentPath, "saved plot.sin");
        // Parsing leaves the coefficients at their defaults: it notes the document's name and
        // takes no values from it. The test creates no such file, and still no error is expected.
        EXPECT_EQ(parse.options.coefficients, kDefaults);
    }
}

// One rejected command line and the complaint it must cause. Several rows sit just past a limit
// that kValid touches, such as 16385 against 16384, so a changed limit has to be changed in both
// tables.
struct ErrorCase {
    std::vector<std::string_view> args;
    // Without the closing "; see sinelog --help", which the test adds to every row.
    const char* message;
};

// Some rows settle which complaint comes out. In "--export --size 2x2" the word --size is the
// output file's name, so 2x2 is left over and is reported as unexpected. With "--help --version"
// the first of the two is named. A height of twenty nines is too large, not malformed. A decimal
// comma cannot be used: "2,5,1,1,1,1,1" counts as seven values. In "dir.png/plot" the folder's
// extension does not count as the file's.
const ErrorCase kErrors[] = {
    {{"--bogus"}, "unknown option '--bogus'"},
    {{"--export", "p.png", "--verbose"}, "unknown option '--verbose'"},
    {{"--export", "p.png", "extra"}, "unexpected argument 'extra'"},
    {{"--export"}, "option --export needs a value (an output file)"},
    {{"--export", "--size", "2x2"}, "unexpected argument '2x2'"},
    {{"--export", "--size"},
     "cannot export to '--size': unknown extension, use .png, .svg or .pdf, or name the format with --format"},
    {{"--bogus=1"}, "unknown option '--bogus'"},
    {{"--export=p.png", "--verbose=yes"}, "unknown option '--verbose'"},
    {{"--export="}, "the output file name is empty"},
    {{"--export=p.png", "--size=8"}, "size '8' is not two positive integers WxH, such as 800x600"},
    {{"--table=-", "--coefficients=1,2"}, "coefficients '1,2' must be exactly six values A,B,C,D,E,F, not 2"},
    {{"--size=8x6"},
     "--size, --format, --coefficients and --document need --export FILE, --table FILE or --summary FILE"},
    {{"--help=all"}, "option --help takes no value"},
    {{"--version="}, "option --version takes no value"},
    {{"--help", "extra"}, "option --help takes no other arguments"},
    {{"--table"}, "option --table needs a value (an output file)"},
    {{"--export", "p.png", "--size"}, "option --size needs a value WxH"},
    {{"--table", "-", "--coefficients"}, "option --coefficients needs a value A,B,C,D,E,F"},
    {{"--summary"}, "option --summary needs a value (an output file)"},
    {{"--export", "p.png", "--size", "0x600"}, "size '0x600' is not two positive integers WxH, such as 800x600"},
    {{"--export", "p.png", "--size", "800"}, "size '800' is not two positive integers WxH, such as 800x600"},
    {{"--export", "p.png", "--size", "-8x6"}, "size '-8x6' is not two positive integers WxH, such as 800x600"},
    {{"--export", "p.png", "--size", "8x6x2"}, "size '8x6x2' is not two positive integers WxH, such as 800x600"},
    {{"--export", "p.png", "--size", "8.5x6"}, "size '8.5x6' is not two positive integers WxH, such as 800x600"},
    {{"--export", "p.png", "--size", "16385x10"}, "size '16385x10' is too large: at most 16384 in each direction"},
    {{"--export", "p.png", "--size", "10x99999999999999999999"},
     "size '10x99999999999999999999' is too large: at most 16384 in each direction"},
    {{"--export", "p.png", "--size", "1x1", "--size", "2x2"}, "option --size is given twice"},
    {{"--export", "p.png", "--coefficients", "1,2,3"},
     "coefficients '1,2,3' must be exactly six values A,B,C,D,E,F, not 3"},
    {{"--export", "p.png", "--coefficients", "1,2,3,4,5,6,7"},
     "coefficients '1,2,3,4,5,6,7' must be exactly six values A,B,C,D,E,F, not 7"},
    {{"--export", "p.png", "--coefficients", "2,5,1,1,1,1,1"},
     "coefficients '2,5,1,1,1,1,1' must be exactly six values A,B,C,D,E,F, not 7"},
    {{"--table", "-", "--coefficients", "1,1,1,1,1,1", "--coefficients", "1,1,1,1,1,1"},
     "option --coefficients is given twice"},
    {{"--export", "p.png", "--table", "-"}, "only one of --export, --table and --summary may be given, once"},
    {{"--export", "a.png", "--export", "b.png"}, "only one of --export, --table and --summary may be given, once"},
    {{"--table", "-", "--summary", "-"}, "only one of --export, --table and --summary may be given, once"},
    {{"--table", "-", "--size", "8x6"}, "option --size applies only to --export"},
    {{"--summary", "-", "--size", "8x6"}, "option --size applies only to --export"},
    {{"--summary", "-", "--format", "png"}, "option --format applies only to --export"},
    {{"--summary=", "--document", "d.sin"}, "the output file name is empty"},
    {{"--size", "8x6"},
     "--size, --format, --coefficients and --document need --export FILE, --table FILE or --summary FILE"},
    {{"--document", "d.sin"},
     "--size, --format, --coefficients and --document need --export FILE, --table FILE or --summary FILE"},
    {{"--table", "-", "--document"}, "option --document needs a value (a document file)"},
    {{"--table", "-", "--document", ""}, "the document file name is empty"},
    {{"--table", "-", "--document", "a.sin", "--document", "b.sin"}, "option --document is given twice"},
    {{"--export", "p.png", "--document", "d.sin", "--coefficients", "1,2,3,4,5,6"},
     "options --coefficients and --document cannot be given together"},
    {{"--coefficients", "1,2,3,4,5,6", "--table", "-", "--document", "d.sin"},
     "options --coefficients and --document cannot be given together"},
    {{"--export", "plot.txt"},
     "cannot export to 'plot.txt': unknown extension, use .png, .svg or .pdf, or name the format with --format"},
    {{"--export", "plot"},
     "cannot export to 'plot': unknown extension, use .png, .svg or .pdf, or name the format with --format"},
    {{"--export", "dir.png/plot"},
     "cannot export to 'dir.png/plot': unknown extension, use .png, .svg or .pdf, or name the format with --format"},
    {{"--export", ""}, "the output file name is empty"},
    {{"--export", "plot", "--format", "gif"}, "format 'gif' is not one of png, svg and pdf"},
    {{"--export", "plot", "--format", ""}, "format '' is not one of png, svg and pdf"},
    {{"--export", "plot", "--format", "png", "--format", "png"}, "option --format is given twice"},
    {{"--table", "-", "--format", "png"}, "option --format applies only to --export"},
    {{"--export", "plot", "--format"}, "option --format needs a value (png, svg or pdf)"},
    {{"--help", "--version"}, "option --help takes no other arguments"},
    {{"plot.sinelog", "--version"}, "option --version takes no other arguments"},
};

// Compares the whole message, so a changed wording in the parser needs the same change in kErrors.
TEST(HeadlessOptions, ErrorsNameTheProblemInOneLineAndPointToTheUsage)
{
    for (const auto& c : kErrors) {
        const HeadlessParse parse = Parse(c.args);
        EXPECT_EQ(parse.error, std::string(c.message) + "; see sinelog --help") << testing::PrintToString(c.args);
        // An expectation does not stop the test, so this still tells of a line break when the text
        // above already differs.
        EXPECT_EQ(parse.error.find('\n'), std::string::npos);
    }
}

// Looks for each form as a part of the usage text, so other text may stand around the forms.
TEST(HeadlessOptions, UsageListsEveryForm)
{
    const std::string usage(HeadlessUsage());
    // The --export form runs over two lines, so its line break and the ten blanks of indentation
    // are checked as well.
    for (const char* form : {"sinelog [FILE]", "sinelog -p FILE", "sinelog -pt FILE PRINTER",
                             "sinelog --export FILE [--size WxH] [--format png|svg|pdf]\n"
                             "          [--coefficients A,B,C,D,E,F | --document DOC]",
                             "sinelog --table FILE|- [--coefficients A,B,C,D,E,F | --document DOC]",
                             "sinelog --summary FILE|- [--coefficients A,B,C,D,E,F | --document DOC]", "sinelog --help",
                             "sinelog --version"})
        EXPECT_NE(usage.find(form), std::string::npos) << form;
}

}  // namespace
