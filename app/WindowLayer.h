// The part of the program that uses the GUI layer (the window, printing and the exports) is a
// private module that the executable loads only for the command lines that need it, so that the
// text commands start without loading the toolkit's libraries at all.
#pragma once

// The module's entry point, looked up by this name: it runs the command line as the whole
// program would and returns the process's exit status.
extern "C" {
using SinelogWindowMainFunction = int(int argc, char* argv[]);
}
inline constexpr const char* kWindowMainSymbol = "SinelogWindowMain";

// Loads the module (from its installed place relative to the executable, else beside the
// executable, as in a build folder) and runs argc and argv through it. Returns its exit status,
// or 2 after one line on standard error saying why the module could not be loaded.
int RunWindowLayer(int argc, char* argv[]);
