#include "HeadlessCommands.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "HeadlessFile.h"
#include "HeadlessOptions.h"
#include "SinelogDoc.h"
#include "CRect.h"
#include "CWinApp.h"
#include "FileExport.h"
#include "HeadlessSession.h"
#include "ClientMapping.h"
#include "Sinelog1.h"

namespace {

// Replaces the coefficients by those the document file holds, read as the window's File Open
// reads them, and forgets the file; otherwise the one-line problem.
std::string TakeDocumentCoefficients(HeadlessOptions& rOptions)
{
    if (rOptions.documentPath.empty())
        return {};
    const std::unique_ptr<CSinelogDoc> pDoc(static_cast<CSinelogDoc*>(RUNTIME_CLASS(CSinelogDoc)->CreateObject()));
    if (const FileResult read = pDoc->ReadDocumentFile(rOptions.documentPath.c_str()); !read)
        return "cannot open document '" + rOptions.documentPath + "': " + read.Message();
    double* pCoef = pDoc->m_waveform.GetCoefficients();
    std::copy(pCoef, pCoef + rOptions.coefficients.size(), rOptions.coefficients.begin());
    delete[] pCoef;
    rOptions.documentPath.clear();
    return {};
}

// An exported file carries the application's title, the one the window shows.
std::string_view ApplicationTitle()
{
    const CWinApp* pApp = AfxGetApp();
    return pApp ? pApp->GetAppName().view() : std::string_view();
}

int RunExport(HeadlessOptions options, HeadlessFinish finish)
{
    // A path that cannot be written is reported before the GUI layer is started at all.
    if (const FileResult check = CheckOutputPath(options.path); !check)
        return ReportHeadlessError(check.Message().c_str());
    if (const std::string problem = TakeDocumentCoefficients(options); !problem.empty())
        return ReportHeadlessError(problem.c_str());
    CWaveform waveform;
    const auto& c = options.coefficients;
    waveform.SetCoefficients(c[0], c[1], c[2], c[3], c[4], c[5]);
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
    return result ? HeadlessSucceeded(finish) : ReportHeadlessError(result.Message().c_str());
}

}  // namespace

int RunHeadlessCommand(const HeadlessOptions& options, HeadlessFinish finish)
{
    if (options.command == HeadlessCommand::Export)
        return RunExport(options, finish);
    HeadlessOptions resolved = options;
    if (options.command == HeadlessCommand::Table) {
        if (const std::string problem = TakeDocumentCoefficients(resolved); !problem.empty())
            return ReportHeadlessError(problem.c_str());
    }
    return RunTextCommand(resolved, finish);
}
