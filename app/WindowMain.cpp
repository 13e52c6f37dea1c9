// The window module's entry point: exports, tables and summaries of documents, and everything else
// starts the window.
#include "HeadlessCommands.h"
#include "HeadlessOptions.h"
#include "ProgramModules.h"
#include "AfxWinMain.h"
#include "CWinApp.h"

// Declared through the type the executable looks it up by, so that the two cannot differ.
extern "C" SinelogModuleMainFunction SinelogModuleMain;

extern "C" __attribute__((visibility("default"))) int SinelogModuleMain(int argc, char* argv[])
{
    const HeadlessParse parse = ParseHeadlessOptions(argc, argv);
    if (!parse.error.empty())
        return ReportHeadlessError(parse.error.c_str());
    if (parse.options.command != HeadlessCommand::None)
        return RunHeadlessCommand(parse.options, HeadlessFinish::Exit);
    // The window's start-up errors point to the same usage text and to what runs without a display.
    AfxGetApp()->SetStartupHints(kUsageHint, kNoDisplayHint);
    return AfxWinMain(argc, argv);
}
