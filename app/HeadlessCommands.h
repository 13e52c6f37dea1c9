// Running the command lines that need no window.
#pragma once

struct HeadlessOptions;

// What a successful command does once its output is complete.
enum class HeadlessFinish {
    Return,  // returns 0 to the caller
    Exit,    // flushes standard output and ends the process at once, with status 0
};

// Runs an export, table, help or version command. Returns the process's exit status: 0, or 2
// after one line on standard error that names the problem (no output file is left behind then).
// With HeadlessFinish::Exit a success does not return: nothing is left to do but teardown.
int RunHeadlessCommand(const HeadlessOptions& options, HeadlessFinish finish = HeadlessFinish::Return);

// Reports a command-line error the way every headless failure is reported; returns 2.
int ReportHeadlessError(const char* message);
