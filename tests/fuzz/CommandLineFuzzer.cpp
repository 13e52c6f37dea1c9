// The command line: the arguments (the input split at NUL bytes, as argv can hold none) go
// through the headless options first and then the framework's parse, as start-up does; both
// must end in a command or a one-line reason, never a fault.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "HeadlessOptions.h"
#include "CCommandLineInfo.h"
#include "CWinApp.h"

namespace {

// Aborts rather than using assert, so a broken rule still ends the run when NDEBUG is defined.
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Takes what follows the last dot of the whole path and lowers only ASCII letters: "a.b.PNG" gives
// "png" and passes, while "out.png/file" gives "png/file" and fails.
bool EndsWithExportExtension(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return false;
    std::string extension = path.substr(dot + 1);
    for (char& c : extension)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return extension == "png" || extension == "svg" || extension == "pdf";
}

void CheckHeadless(const std::vector<std::string>& args)
{
    // The views borrow the strings in args, which must stay unchanged while they are in use.
    const std::vector<std::string_view> views(args.begin(), args.end());
    const HeadlessParse parse = ParseHeadlessOptions(views);
    const HeadlessOptions& options = parse.options;
    // With an error set, the options are not examined; the reason must only not end in a newline.
    if (!parse.error.empty()) {
        Check(parse.error.back() != '\n');
        return;
    }
    switch (options.command) {
    case HeadlessCommand::None:
        break;
    case HeadlessCommand::Export:
        Check(options.width >= 1 && options.width <= kMaxExportSide);
        Check(options.height >= 1 && options.height <= kMaxExportSide);
        Check(EndsWithExportExtension(options.path));
        break;
    case HeadlessCommand::Table:
    case HeadlessCommand::Summary:
        Check(!options.path.empty());
        break;
    case HeadlessCommand::Help:
    case HeadlessCommand::Version:
        // Help and version are accepted only as the sole argument.
        Check(args.size() == 1);
        break;
    }
}

// Takes its own copy of the arguments, because argv needs writable, NUL-terminated strings that
// live through the parse.
void CheckFramework(std::vector<std::string> args)
{
    // One application object serves every input in the process, so it is built only on the first
    // call.
    static CWinApp app("Sinelog");
    // The program name fills argv[0], so the input's arguments start at index 1.
    std::vector<char*> argv{const_cast<char*>("sinelog")};
    for (std::string& arg : args)
        argv.push_back(arg.data());
    app.SetCommandLine(static_cast<int>(argv.size()), argv.data());
    CCommandLineInfo info;
    app.ParseCommandLine(info);
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::CommandLineError:
        Check(!info.GetError().IsEmpty());
        break;
    case CCommandLineInfo::FileNew:
        Check(info.m_strFileName.IsEmpty());
        break;
    case CCommandLineInfo::FileOpen:
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        Check(!args.empty());
        break;
    default:
        Check(false);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> args;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    // Adjacent NULs give an empty argument, but a final NUL adds none: "a\0\0b" becomes "a", "",
    // "b", and "a\0" just "a". Empty input leaves args empty.
    while (start < input.size()) {
        const std::size_t end = input.find('\0', start);
        args.emplace_back(input.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    CheckHeadless(args);
    CheckFramework(args);
    return 0;
}
