// Running the command lines that need no window.
#pragma once

struct HeadlessOptions;

// Runs an export, table, help or version command. Returns the process's exit status: 0, or 2
// after one line on standard error that names the problem (no output file is left behind then).
int RunHeadlessCommand(const HeadlessOptions& options);

// Reports a command-line error the way every headless failure is reported; returns 2.
int ReportHeadlessError(const char* message);
