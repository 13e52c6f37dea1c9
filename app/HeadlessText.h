// The headless commands that need nothing but the plot's samples and the program's own texts:
// the table, the summary, the usage and the version. They run without the GUI layer, which is
// not loaded.
#pragma once

struct HeadlessOptions;

// What a successful command does once its output is complete.
enum class HeadlessFinish {
    Return,  // returns 0 to the caller
    Exit,    // flushes standard output and ends the process at once, with status 0
};

// Whether RunTextCommand carries options out: help, version, or a table or summary of
// coefficients given on the command line (a document to read needs the document classes).
bool IsTextCommand(const HeadlessOptions& options);

// Runs a text command. Returns the process's exit status: 0, or 2 after one line on standard
// error that names the problem (no output file is left behind then). With HeadlessFinish::Exit
// a success does not return: nothing is left to do but teardown.
int RunTextCommand(const HeadlessOptions& options, HeadlessFinish finish);

// Ends a successful command the way finish says; returns 0 when it returns at all.
int HeadlessSucceeded(HeadlessFinish finish);

// Reports a command-line error the way every headless failure is reported; returns 2.
int ReportHeadlessError(const char* message);
