// Sinelog's entry point: the text commands run here without the GUI layer; exports and the window
// go on to the module that holds it.
#include <string_view>
#include <vector>

#include "HeadlessOptions.h"
#include "HeadlessText.h"
#include "WindowLayer.h"

int main(int argc, char* argv[])
{
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const HeadlessParse parse = ParseHeadlessOptions(args);
    if (!parse.error.empty())
        return ReportHeadlessError(parse.error.c_str());
    if (IsTextCommand(parse.options))
        return RunTextCommand(parse.options, HeadlessFinish::Exit);
    return RunWindowLayer(argc, argv);
}
