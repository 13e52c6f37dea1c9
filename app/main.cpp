// Sinelog's entry point: the headless commands run here, everything else starts the window.
#include <string_view>
#include <vector>

#include "HeadlessCommands.h"
#include "HeadlessOptions.h"
#include "AfxWinMain.h"
#include "CWinApp.h"

int main(int argc, char* argv[])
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
