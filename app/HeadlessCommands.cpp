#include "HeadlessCommands.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "HeadlessExport.h"
#include "HeadlessFile.h"
#include "HeadlessOptions.h"
#include "SinelogDoc.h"
#include "CWinApp.h"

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

}  // namespace

int RunHeadlessCommand(const HeadlessOptions& options, HeadlessFinish finish)
{
    HeadlessOptions resolved = options;
    if (options.command == HeadlessCommand::Export) {
        // A path that cannot be written is reported before the document is read.
        if (const FileResult check = CheckOutputPath(options.path); !check)
            return ReportHeadlessError(check.Message().c_str());
        if (const std::string problem = TakeDocumentCoefficients(resolved); !problem.empty())
            return ReportHeadlessError(problem.c_str());
        return RunExport(resolved, finish, ApplicationTitle());
    }
    if (options.command == HeadlessCommand::Table || options.command == HeadlessCommand::Summary) {
        if (const std::string problem = TakeDocumentCoefficients(resolved); !problem.empty())
            return ReportHeadlessError(problem.c_str());
    }
    return RunTextCommand(resolved, finish);
}
