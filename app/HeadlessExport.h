// Exporting the plot of the coefficients on the command line to a PNG, SVG or PDF file.
#pragma once

#include <string_view>

#include "HeadlessText.h"

struct HeadlessOptions;

// Draws the plot for options' client size and coefficients into options' path, the file titled
// title; brings up the headless GUI session for it. Returns 0 (or ends the process, with
// HeadlessFinish::Exit), or 2 after one line on standard error, no output file being left then.
int RunExport(const HeadlessOptions& options, HeadlessFinish finish, std::string_view title);
