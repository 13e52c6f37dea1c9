// The export module's entry point: exports of the coefficients given on the command line.
#include <string_view>

#include "HeadlessExport.h"
#include "HeadlessOptions.h"
#include "ProgramModules.h"
#include "AfxRes.h"
#include "ResourceLookup.h"

// Declared through the type the executable looks it up by, so that the two cannot differ.
extern "C" SinelogModuleMainFunction SinelogModuleMain;

extern "C" __attribute__((visibility("default"))) int SinelogModuleMain(int argc, char* argv[])
{
    const HeadlessParse parse = ParseHeadlessOptions(argc, argv);
    if (!parse.error.empty())
        return ReportHeadlessError(parse.error.c_str());
    if (parse.options.command != HeadlessCommand::Export || !parse.options.documentPath.empty())
        return ReportHeadlessError("the export module runs exports of given coefficients only");
    // The title the application object takes, which is given no name of its own: the
    // application title string.
    const std::string_view title = AfxFindString(AFX_IDS_APP_TITLE).value_or(std::string_view());
    return RunExport(parse.options, HeadlessFinish::Exit, title);
}
