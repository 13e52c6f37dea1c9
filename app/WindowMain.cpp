// The module's entry point: the exports, the tables of documents, and everything else starts the window.
#include <string_view>
#include <vector>

#include "HeadlessCommands.h"
#include "HeadlessOptions.h"
#include "WindowLayer.h"
#include "AfxWinMain.h"
#include "CWinApp.h"

// Declared through the type the executable looks it up by, so that the two cannot differ.
extern "C" SinelogWindowMainFunction SinelogWindowMain;

extern "C" __attribute__((visibility("default"))) int SinelogWindowMain(int argc, char* argv[])
{
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const HeadlessParse parse = ParseHeadlessOptions(args);
    if (!parse.error.empty())
        return ReportHeadlessError(parse.error.c_str());
    if (parse.options.command != HeadlessCommand::None)
        return RunHeadlessCommand(parse.options, HeadlessFinish::Exit);
    // The window's start-up errors point to the same usage text and to what runs without a display.
    AfxGetApp()->SetStartupHints(kUsageHint, kNoDisplayHint);
    return AfxWinMain(argc, argv);
}
