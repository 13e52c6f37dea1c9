// The parts of the program that use the GUI layer are private modules that the executable loads
// only for the command lines that need them, so that the text commands start without loading the
// toolkit's libraries at all, and a plain export without its widget, printing and X libraries.
#pragma once

// Each module's entry point, looked up by this name: it runs the command line as the whole
// program would and returns the process's exit status.
extern "C" {
using SinelogModuleMainFunction = int(int argc, char* argv[]);
}
inline constexpr const char* kModuleMainSymbol = "SinelogModuleMain";

enum class ProgramModule {
    Export,  // exports of coefficients given on the command line, on Qt's GUI library alone
    Window,  // everything else: the window, printing, documents
};

// Loads the module (from its installed place relative to the executable, else beside the
// executable, as in a build folder) and runs argc and argv through it. Returns its exit status,
// or 2 after one line on standard error saying why the module could not be loaded.
int RunProgramModule(ProgramModule module, int argc, char* argv[]);
