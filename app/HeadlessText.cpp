#include "HeadlessText.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

#include <unistd.h>

#include "HeadlessFile.h"
#include "HeadlessOptions.h"
#include "HeadlessTable.h"
#include "PrintableText.h"
#include "ResourceLookup.h"
#include "Sinelog1.h"

namespace {

constexpr int kExitFailure = 2;

bool WriteStandardOutput(std::string_view text)
{
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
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
        return WriteStandardOutput(table) ? HeadlessSucceeded(finish)
                                          : ReportHeadlessError(summary ? "cannot write the summary to standard output"
                                                                        : "cannot write the table to standard output");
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
    switch (options.command) {
    case HeadlessCommand::Table:
    case HeadlessCommand::Summary:
        if (options.documentPath.empty())
            return RunTable(options, finish);
        break;
    case HeadlessCommand::Help:
        if (!WriteStandardOutput(HeadlessUsage()))
            return ReportHeadlessError("cannot write the usage text to standard output");
        return HeadlessSucceeded(finish);
    case HeadlessCommand::Version:
        if (!WriteStandardOutput(VersionText() + "\n"))
            return ReportHeadlessError("cannot write the version to standard output");
        return HeadlessSucceeded(finish);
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
