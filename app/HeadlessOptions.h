// The command lines Sinelog runs without a window: export, table, summary, help and version.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

enum class HeadlessCommand { None, Export, Table, Summary, Help, Version };

struct HeadlessOptions {
    HeadlessCommand command = HeadlessCommand::None;
    std::string path;  // the output file; "-" is standard output for a table or a summary
    int width = 800;
    int height = 600;
    std::array<double, 6> coefficients{10.0, 10.0, 10.0, 10.0, 10.0, 10.0};
    std::string documentPath;  // a document whose coefficients replace the ones above; empty for none
    std::string format;        // "png", "svg" or "pdf" from --format, whatever the path's extension; empty for none
};

struct HeadlessParse {
    HeadlessOptions options;
    std::string error;  // one line naming the problem; empty when the command line is valid
};

// What follows "; " after a command line that cannot be carried out, in the window's start-up too.
inline constexpr const char* kUsageHint = "see sinelog --help";
// What follows "; " when the window cannot be opened: the commands that need no display.
inline constexpr const char* kNoDisplayHint = "--export, --table and --summary need none";

// The largest client area an export accepts in either direction.
inline constexpr int kMaxExportSide = 16384;

// Parses the arguments after the program name. A command line with no argument starting with
// "--" is not headless (command None) and is left to the application; any other either
// yields a headless command or an error.
HeadlessParse ParseHeadlessOptions(std::span<const std::string_view> args);

// The same for main's argc and argv, the program's name left out.
HeadlessParse ParseHeadlessOptions(int argc, char* argv[]);

// The format an export writes: as --format names it, else the path's extension in lower case, as
// the export module takes it; not one of "png", "svg" and "pdf" when the path has no such extension.
std::string ExportFormatName(const HeadlessOptions& options);

// The usage text printed by --help, every form of the command line on its own line.
std::string_view HeadlessUsage();
