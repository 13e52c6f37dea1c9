// Sinelog's entry point: the text commands run here without the GUI layer; exports and the window
// go on to the modules that hold it.
#include "DescriptorLimit.h"
#include "HeadlessOptions.h"
#include "HeadlessDirectExport.h"
#include "HeadlessText.h"
#include "PrintableText.h"
#include "ProgramModules.h"

namespace {

// The descriptors the GUI layer takes beyond those already open: an export measured two (its
// event loop's and the file it writes), the window sixteen at start (the display's and one for
// each thread's event loop), and dialogs add threads and watchers; each with room to spare,
// since Qt and GLib end the process outright when they run out.
constexpr std::size_t kExportDescriptors = 4;
constexpr std::size_t kWindowDescriptors = 32;

}  // namespace

int main(int argc, char* argv[])
{
    const HeadlessParse parse = ParseHeadlessOptions(argc, argv);
    if (!parse.error.empty())
        return ReportHeadlessError(parse.error.c_str());
    if (IsTextCommand(parse.options))
        return RunTextCommand(parse.options, HeadlessFinish::Exit);
    const HeadlessOptions& options = parse.options;
    const bool bWindow = options.command == HeadlessCommand::None;
    if (const std::string problem =
            AfxTooFewDescriptors(bWindow ? kWindowDescriptors : kExportDescriptors, bWindow ? "the window" : "an export");
        !problem.empty()) {
        AfxPrintErrorLine(program_invocation_short_name, "cannot start: " + problem);
        return 1;
    }
    if (options.command == HeadlessCommand::Export && options.documentPath.empty()) {
        // An export whose texts its face files tell needs no GUI layer.
        if (const std::optional<int> status = RunDirectExport(options))
            return *status;
        return RunProgramModule(ProgramModule::Export, argc, argv);
    }
    return RunProgramModule(ProgramModule::Window, argc, argv);
}
