#include "HeadlessCommands.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include <unistd.h>

#include "HeadlessFile.h"
#include "HeadlessOptions.h"
#include "HeadlessTable.h"
#include "SinelogDoc.h"
#include "AfxReportError.h"
#include "CRect.h"
#include "CWinApp.h"
#include "FileExport.h"
#include "HeadlessSession.h"
#include "ResourceLookup.h"
#include "ClientMapping.h"
#include "Sinelog1.h"

namespace {

constexpr int kExitFailure = 2;

// A complete output is the command's whole work: the GUI layer's teardown, the destructors of
// static objects and the unmapping of libraries would only delay the caller, so the process
// ends here when asked to, once buffered standard output is out.
int Succeeded(HeadlessFinish finish)
{
    if (finish == HeadlessFinish::Exit) {
        std::fflush(stdout);
        ::_exit(0);
    }
    return 0;
}

// Gives waveform the coefficients given on the command line, or those the document file
// holds, read as the window's File Open reads them; otherwise the one-line problem.
std::string SetCoefficients(CWaveform& waveform, const HeadlessOptions& options)
{
    std::array<double, 6> c = options.coefficients;
    if (!options.documentPath.empty()) {
        const std::unique_ptr<CSinelogDoc> pDoc(static_cast<CSinelogDoc*>(RUNTIME_CLASS(CSinelogDoc)->CreateObject()));
        if (const FileResult read = pDoc->ReadDocumentFile(options.documentPath.c_str()); !read)
            return "cannot open document '" + options.documentPath + "': " + read.Message();
        double* pCoef = pDoc->m_waveform.GetCoefficients();
        std::copy(pCoef, pCoef + c.size(), c.begin());
        delete[] pCoef;
    }
    waveform.SetCoefficients(c[0], c[1], c[2], c[3], c[4], c[5]);
    return {};
}

bool WriteStandardOutput(std::string_view text)
{
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
}

// An exported file carries the application's title, the one the window shows.
std::string_view ApplicationTitle()
{
    const CWinApp* pApp = AfxGetApp();
    return pApp ? pApp->GetAppName().view() : std::string_view();
}

int RunExport(const HeadlessOptions& options, HeadlessFinish finish)
{
    // A path that cannot be written is reported before the GUI layer is started at all.
    if (const FileResult check = CheckOutputPath(options.path); !check)
        return ReportHeadlessError(check.Message().c_str());
    CWaveform waveform;
    if (const std::string problem = SetCoefficients(waveform, options); !problem.empty())
        return ReportHeadlessError(problem.c_str());
    const HeadlessSession session;
    const FileResult result = ExportDrawingToFile(
        options.path, options.width, options.height,
        [&](CDC* pDC) {
            // The window's client rectangle, in pixels, goes through the same mapping as the view's.
            CRect rectClient(0, 0, options.width, options.height);
            DrawInClientArea(pDC, waveform, rectClient);
        },
        ApplicationTitle());
    // Inside the session's life, so that an exit skips its teardown.
    return result ? Succeeded(finish) : ReportHeadlessError(result.Message().c_str());
}

int RunTable(const HeadlessOptions& options, HeadlessFinish finish)
{
    CWaveform waveform;
    if (const std::string problem = SetCoefficients(waveform, options); !problem.empty())
        return ReportHeadlessError(problem.c_str());
    const std::string table = FormatSampleTable(waveform);
    if (options.path == "-")
        return WriteStandardOutput(table) ? Succeeded(finish)
                                          : ReportHeadlessError("cannot write the table to standard output");
    const FileResult result = WriteFileAtomically(options.path, table);
    return result ? Succeeded(finish) : ReportHeadlessError(result.Message().c_str());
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

int ReportHeadlessError(const char* message)
{
    AfxReportError(message);
    return kExitFailure;
}

int RunHeadlessCommand(const HeadlessOptions& options, HeadlessFinish finish)
{
    switch (options.command) {
    case HeadlessCommand::Export:
        return RunExport(options, finish);
    case HeadlessCommand::Table:
        return RunTable(options, finish);
    case HeadlessCommand::Help:
        if (!WriteStandardOutput(HeadlessUsage()))
            return ReportHeadlessError("cannot write the usage text to standard output");
        return Succeeded(finish);
    case HeadlessCommand::Version:
        if (!WriteStandardOutput(VersionText() + "\n"))
            return ReportHeadlessError("cannot write the version to standard output");
        return Succeeded(finish);
    case HeadlessCommand::None:
        break;
    }
    return ReportHeadlessError((std::string("no headless command was given; ") + kUsageHint).c_str());
}
