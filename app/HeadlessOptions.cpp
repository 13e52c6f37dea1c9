/*
 * Turns the command line's arguments into a HeadlessOptions or a one-line error, and supplies the
 * usage text. Parsing goes over the arguments twice: the first pass settles --help and --version,
 * the second collects the command, its output path and the raw text of the other options. Those
 * texts are checked and converted only after the second pass, so the options may come in any order
 * and a check may depend on the command. The value readers return an empty string on success and
 * otherwise the problem, which Fail wraps into the result. A failed parse carries default options,
 * as Fail starts from a fresh HeadlessParse.
 */
#include "HeadlessOptions.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <optional>
#include <vector>

#include "CrtConvert.h"

namespace {

// A bare "--" counts too, so the second pass reports it as an unknown option unless it stands as
// another option's value.
bool IsLongOption(std::string_view arg)
{
    return arg.size() >= 2 && arg.substr(0, 2) == "--";
}

std::string Quoted(std::string_view text)
{
    std::string quoted(1, '\'');
    quoted.append(text);
    quoted += '\'';
    return quoted;
}

// A positive decimal integer of at most kMaxExportSide, digits only.
std::optional<int> ReadSide(std::string_view text, bool& tooLarge)
{
    // The empty text needs its own test because all_of holds for an empty range. The digit test is
    // what refuses "800px": from_chars would stop at the "p" and still report success with 800.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    long long value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: 16385 is caught by the comparison, but for a number past the range of
    // long long from_chars leaves value at 0 and tells of it only through ec.
    if (result.ec == std::errc::result_out_of_range || value > kMaxExportSide) {
        tooLarge = true;
        return std::nullopt;
    }
    // Zero ends here without setting tooLarge, so "0x600" gets the message about positive
    // integers.
    if (result.ec != std::errc() || value <= 0)
        return std::nullopt;
    return static_cast<int>(value);
}

std::string ReadSize(std::string_view text, HeadlessOptions& options)
{
    const std::size_t cross = text.find_first_of("xX");
    // Shared by both sides and only ever set, so one side over the limit is enough for the size
    // message, as in "20000x600".
    bool tooLarge = false;
    std::optional<int> width;
    std::optional<int> height;
    // The split is at the first cross, so "800x600x2" leaves "600x2" as the height, which ReadSide
    // refuses. The options change only when both sides are valid.
    if (cross != std::string_view::npos) {
        width = ReadSide(text.substr(0, cross), tooLarge);
        height = ReadSide(text.substr(cross + 1), tooLarge);
    }
    if (width && height) {
        options.width = *width;
        options.height = *height;
        return {};
    }
    if (tooLarge && cross != std::string_view::npos)
        return "size " + Quoted(text) + " is too large: at most " + std::to_string(kMaxExportSide) +
               " in each direction";
    return "size " + Quoted(text) + " is not two positive integers WxH, such as 800x600";
}

std::string ReadCoefficients(std::string_view text, HeadlessOptions& options)
{
    // Commas separate the values, so a decimal comma cannot be written.
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    // Each pass adds one field, the last one too, so the count is the number of commas plus one.
    // "1,2,3,4,5,6," gives seven fields and is refused, while "1,,3,4,5,6" gives six, the second
    // of them empty. A comma at the very end leaves start equal to the size, which substr accepts.
    while (true) {
        const std::size_t comma = text.find(',', start);
        fields.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    // Tested before the first store, so the index below stays inside the array and a wrong count
    // leaves the coefficients untouched.
    if (fields.size() != options.coefficients.size())
        return "coefficients " + Quoted(text) + " must be exactly six values A,B,C,D,E,F, not " +
               std::to_string(fields.size());
    // What a field holds is not judged here; the count alone can make this function fail.
    for (std::size_t i = 0; i < fields.size(); ++i)
        options.coefficients[i] = crt::atof(fields[i]);
    return {};
}

std::string Lowered(std::string_view text)
{
    std::string lowered(text);
    // The parameter is unsigned char because tolower is undefined for negative values other than
    // EOF, which a plain char of a UTF-8 name can have.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

bool IsExportFormat(std::string_view name)
{
    return name == "png" || name == "svg" || name == "pdf";
}

// The file name's extension in lower case; empty when it has none.
std::string LoweredExtension(std::string_view path)
{
    // The dot must come after the last slash: "/tmp/a.d/plot" has its only dot in a folder's name
    // and so no extension. A name ending in a dot gives an empty one.
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return {};
    return Lowered(path.substr(dot + 1));
}

bool HasExportExtension(std::string_view path)
{
    return IsExportFormat(LoweredExtension(path));
}

// Every error of the command line ends with the pointer to the usage text.
HeadlessParse Fail(std::string message)
{
    HeadlessParse parse;
    parse.error = std::move(message) + "; " + kUsageHint;
    return parse;
}

// One argument read as an option: "--name=value" carries its value, "--name" takes the next argument.
struct OptionArgument {
    std::string_view name;
    // Nothing and empty differ: "--table" has no value and takes the next argument, while
    // "--table=" has an empty one and takes none.
    std::optional<std::string_view> value;
};

OptionArgument SplitOption(std::string_view arg)
{
    // Only the first "=" splits, so "--export=a=b.png" gives the value "a=b.png". An argument
    // without the leading dashes is kept whole.
    const std::size_t equals = IsLongOption(arg) ? arg.find('=') : std::string_view::npos;
    if (equals == std::string_view::npos)
        return {arg, std::nullopt};
    return {arg.substr(0, equals), arg.substr(equals + 1)};
}

// The options that name the command and its output.
bool IsOutputOption(std::string_view name)
{
    return name == "--export" || name == "--table" || name == "--summary";
}

// Both passes rely on this to agree on which arguments are values. A new option with a value must
// be added here and given its own branch in the second pass, whose last branch takes whatever name
// is left as --coefficients.
bool TakesValue(std::string_view name)
{
    return IsOutputOption(name) || name == "--size" || name == "--coefficients" || name == "--document" ||
           name == "--format";
}

// Expects a name that TakesValue accepts; the last return stands for --coefficients.
std::string_view ValueDescription(std::string_view name)
{
    if (IsOutputOption(name))
        return " (an output file)";
    if (name == "--size")
        return " WxH";
    if (name == "--document")
        return " (a document file)";
    if (name == "--format")
        return " (png, svg or pdf)";
    return " A,B,C,D,E,F";
}

}  // namespace

HeadlessParse ParseHeadlessOptions(int argc, char* argv[])
{
    // Requires argc to be at least 1. The vector may end with this call, since its views point
    // into argv and the result keeps its texts as strings of its own.
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    return ParseHeadlessOptions(args);
}

HeadlessParse ParseHeadlessOptions(std::span<const std::string_view> args)
{
    HeadlessParse parse;
    // "--" ends the window's switches, so nothing from it on makes the line a headless one.
    const auto switchesEnd = std::find(args.begin(), args.end(), std::string_view("--"));
    // No arguments at all also end here, with command None and no error. The cut at "--" serves
    // this decision only: once a long option comes before it, both passes below read the whole
    // line.
    if (std::none_of(args.begin(), switchesEnd, IsLongOption))
        return parse;

    HeadlessOptions& options = parse.options;
    // --help and --version stand alone; an argument that is another option's value is not one of them.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const OptionArgument option = SplitOption(args[i]);
        if (option.name == "--help" || option.name == "--version") {
            if (option.value)
                return Fail("option " + std::string(option.name) + " takes no value");
            if (args.size() != 1)
                return Fail("option " + std::string(option.name) + " takes no other arguments");
            options.command = option.name == "--help" ? HeadlessCommand::Help : HeadlessCommand::Version;
            return parse;
        }
        // Skips the value, so "--table --help" writes a table to a file called "--help". Stepping
        // past the end merely ends the loop; the second pass reports the lacking value.
        if (TakesValue(option.name) && !option.value)
            ++i;
    }

    // Kept as optionals so that an option given with an empty value still counts as given, both
    // for the test against a second one and for the checks after the loop.
    std::optional<std::string_view> sizeText;
    std::optional<std::string_view> coefficientsText;
    std::optional<std::string_view> documentText;
    std::optional<std::string_view> formatText;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const OptionArgument option = SplitOption(args[i]);
        const std::string_view arg = option.name;
        // --help and --version never get here as options, because the first pass has returned for
        // them.
        if (!TakesValue(arg)) {
            if (IsLongOption(arg))
                return Fail("unknown option " + Quoted(arg));
            return Fail("unexpected argument " + Quoted(arg));
        }
        // The argument after an option is its value whatever it looks like, as a file may be called "--x".
        if (!option.value && i + 1 == args.size())
            return Fail("option " + std::string(arg) + " needs a value" + std::string(ValueDescription(arg)));
        // The step to the next argument stays in range because the test above has ruled out the
        // last one.
        const std::string_view value = option.value ? *option.value : args[++i];
        if (IsOutputOption(arg)) {
            // The command doubles as the mark that an output option was seen, so repeating the
            // same one is refused as well.
            if (options.command != HeadlessCommand::None)
                return Fail("only one of --export, --table and --summary may be given, once");
            options.command = arg == "--export"  ? HeadlessCommand::Export
                              : arg == "--table" ? HeadlessCommand::Table
                                                 : HeadlessCommand::Summary;
            options.path = std::string(value);
        } else if (arg == "--size") {
            if (sizeText)
                return Fail("option --size is given twice");
            sizeText = value;
        } else if (arg == "--document") {
            if (documentText)
                return Fail("option --document is given twice");
            documentText = value;
        } else if (arg == "--format") {
            if (formatText)
                return Fail("option --format is given twice");
            formatText = value;
        } else {
            if (coefficientsText)
                return Fail("option --coefficients is given twice");
            coefficientsText = value;
        }
    }

    // Each check from here on returns at the first problem, so their order decides which one is
    // named when several apply.
    if (options.command == HeadlessCommand::None)
        return Fail(
            "--size, --format, --coefficients and --document need --export FILE, --table FILE or --summary FILE");
    if (coefficientsText && documentText)
        return Fail("options --coefficients and --document cannot be given together");
    if (options.path.empty())
        return Fail("the output file name is empty");
    if (sizeText) {
        if (options.command != HeadlessCommand::Export)
            return Fail("option --size applies only to --export");
        if (std::string error = ReadSize(*sizeText, options); !error.empty())
            return Fail(std::move(error));
    }
    if (coefficientsText) {
        if (std::string error = ReadCoefficients(*coefficientsText, options); !error.empty())
            return Fail(std::move(error));
    }
    if (documentText) {
        if (documentText->empty())
            return Fail("the document file name is empty");
        options.documentPath = std::string(*documentText);
    }
    if (formatText) {
        if (options.command != HeadlessCommand::Export)
            return Fail("option --format applies only to --export");
        // "--format PNG" is accepted and stored as "png", while the error quotes the text as it
        // was typed. An empty value is refused here, so an empty format further on can only mean
        // that --format was not given.
        options.format = Lowered(*formatText);
        if (!IsExportFormat(options.format))
            return Fail("format " + Quoted(*formatText) + " is not one of png, svg and pdf");
    }
    // A named format lets the file be called anything, as a file manager's thumbnail may be.
    if (options.command == HeadlessCommand::Export && options.format.empty() && !HasExportExtension(options.path))
        return Fail("cannot export to " + Quoted(options.path) +
                    ": unknown extension, use .png, .svg or .pdf, or name the format with --format");
    return parse;
}

std::string ExportFormatName(const HeadlessOptions& options)
{
    return options.format.empty() ? LoweredExtension(options.path) : options.format;
}

std::string_view HeadlessUsage()
{
    // The defaults 800x600 and 10 are written out in this text, so a change to those in
    // HeadlessOptions must be repeated here.
    return "Usage:\n"
           "  sinelog [FILE]                 open FILE (or a new document) in the window\n"
           "  sinelog -p FILE                print FILE's document and exit\n"
           "  sinelog -pt FILE PRINTER       print FILE's document on PRINTER and exit\n"
           "  sinelog --export FILE [--size WxH] [--format png|svg|pdf]\n"
           "          [--coefficients A,B,C,D,E,F | --document DOC]\n"
           "                                 draw the plot into FILE (.png, .svg or .pdf, or the\n"
           "                                 format named whatever FILE is called) for a client\n"
           "                                 area of W x H pixels (default 800x600)\n"
           "  sinelog --table FILE|- [--coefficients A,B,C,D,E,F | --document DOC]\n"
           "                                 write the 1000 samples as CSV, a header x,y and one\n"
           "                                 line x,y per sample (- is standard output)\n"
           "  sinelog --summary FILE|- [--coefficients A,B,C,D,E,F | --document DOC]\n"
           "                                 write the samples' maximum, minimum and range as CSV,\n"
           "                                 a header max,min,range and one line\n"
           "  sinelog --help                 show this text\n"
           "  sinelog --version              show the program's version\n"
           "An option's value is the next argument, or follows it after '=': --size=1024x768.\n"
           "Coefficients default to 10 each and are read like the coefficients dialog reads them.\n"
           "--document DOC takes them from a saved document instead (an empty or another program's\n"
           "file gives the defaults; a damaged document is an error).\n";
}
