// Sinelog's entry point: the text commands run here without the GUI layer; exports and the window
// go on to the modules that hold it.
#include "HeadlessOptions.h"
#include "HeadlessText.h"
#include "ProgramModules.h"

int main(int argc, char* argv[])
{
    const HeadlessParse parse = ParseHeadlessOptions(argc, argv);
    if (!parse.error.empty())
        return ReportHeadlessError(parse.error.c_str());
    if (IsTextCommand(parse.options))
        return RunTextCommand(parse.options, HeadlessFinish::Exit);
    const HeadlessOptions& options = parse.options;
    if (options.command == HeadlessCommand::Export && options.documentPath.empty())
        return RunProgramModule(ProgramModule::Export, argc, argv);
    return RunProgramModule(ProgramModule::Window, argc, argv);
}
