#include "HeadlessText.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include <unistd.h>

#include "AtomicFile.h"
#include "HeadlessFile.h"
#include "HeadlessOptions.h"
#include "HeadlessTable.h"
#include "PrintableText.h"
#include "ResourceLookup.h"
#include "Sinelog1.h"

namespace {

constexpr int kExitFailure = 2;

// Writes text to standard output; empty, or the system's reason for the failure.
std::string WriteStandardOutput(std::string_view text)
{
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0)
        return std::string();
    return errno != 0 ? std::strerror(errno) : "the output was cut short";
}

// Writes text to standard output; the command's status, with what failed and why on failure.
int WriteCommandOutput(std::string_view text, const char* pszWhat, HeadlessFinish finish)
{
    const std::string reason = WriteStandardOutput(text);
    if (reason.empty())
        return HeadlessSucceeded(finish);
    return ReportHeadlessError((std::string("cannot write ") + pszWhat + " to standard output: " + reason).c_str());
}

// Writes the table or the summary of one sampling pass.
int RunTable(const HeadlessOptions& options, HeadlessFinish finish)
{
    CWaveform waveform;
    const auto& c = options.coefficients;
    waveform.SetCoefficients(c[0], c[1], c[2], c[3], c[4], c[5]);
    const bool summary = options.command == HeadlessCommand::Summary;
    const std::string table = summary ? FormatSampleSummary(waveform) : FormatSampleTable(waveform);
    if (options.path == "-")
        return WriteCommandOutput(table, summary ? "the summary" : "the table", finish);
    const FileResult result = WriteFileAtomically(options.path, table);
    return result ? HeadlessSucceeded(finish) : ReportHeadlessError(result.Message().c_str());
}

std::string VersionText()
{
    std::string name = "Sinelog";
    const VersionResource* version = AfxFindVersion();
    if (!version)
        return name;
    for (const VersionStringResource& entry : version->strings) {
        if (entry.key == "InternalName" && !entry.value.empty())
            name = std::string(entry.value);
    }
    const auto& v = version->fileVersion;
    return name + " " + std::to_string(v[0]) + "." + std::to_string(v[1]) + "." + std::to_string(v[2]) + "." +
           std::to_string(v[3]);
}

}  // namespace

bool IsTextCommand(const HeadlessOptions& options)
{
    switch (options.command) {
    case HeadlessCommand::Table:
    case HeadlessCommand::Summary:
        return options.documentPath.empty();
    case HeadlessCommand::Help:
    case HeadlessCommand::Version:
        return true;
    case HeadlessCommand::Export:
    case HeadlessCommand::None:
        break;
    }
    return false;
}

int RunTextCommand(const HeadlessOptions& options, HeadlessFinish finish)
{
    // Standard output, too, fails with its reason past a size limit instead of ending the
    // process; set up by the writer of the module this runs in, the one its files go through.
    AfxPrepareFileWrites();
    switch (options.command) {
    case HeadlessCommand::Table:
    case HeadlessCommand::Summary:
        if (options.documentPath.empty())
            return RunTable(options, finish);
        break;
    case HeadlessCommand::Help:
        return WriteCommandOutput(HeadlessUsage(), "the usage text", finish);
    case HeadlessCommand::Version:
        return WriteCommandOutput(VersionText() + "\n", "the version", finish);
    case HeadlessCommand::Export:
    case HeadlessCommand::None:
        break;
    }
    return ReportHeadlessError((std::string("no headless command was given; ") + kUsageHint).c_str());
}

int HeadlessSucceeded(HeadlessFinish finish)
{
    // A complete output is the command's whole work: the GUI layer's teardown, the destructors of
    // static objects and the unmapping of libraries would only delay the caller, so the process
    // ends here when asked to, once buffered standard output is out.
    if (finish == HeadlessFinish::Exit) {
        std::fflush(stdout);
        // A sanitized build ends the ordinary way, so that its leak check sees the whole teardown.
#if !defined(__SANITIZE_ADDRESS__)
        ::_exit(0);
#endif
    }
    return 0;
}

int ReportHeadlessError(const char* message)
{
    // The program's name as it was started, which is also the name the application object
    // reports under, so a report reads the same with or without the GUI layer.
    AfxPrintErrorLine(program_invocation_short_name, message);
    return kExitFailure;
}
