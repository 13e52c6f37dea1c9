// Running the command lines that need no window but may need the GUI layer: exports, and
// tables and summaries of a document's coefficients; the rest goes on to the text commands.
#pragma once

#include "HeadlessText.h"

// Runs an export, table, summary, help or version command. Returns the process's exit status: 0, or 2
// after one line on standard error that names the problem (no output file is left behind then).
// With HeadlessFinish::Exit a success does not return: nothing is left to do but teardown.
int RunHeadlessCommand(const HeadlessOptions& options, HeadlessFinish finish = HeadlessFinish::Return);
