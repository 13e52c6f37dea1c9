/*
 * Checks how command-line arguments become a shell command, a file name, a printer name and an
 * error text, and how a bad argument ends start-up. The table test hands its argument lists to
 * Parse, which puts a program name in front and runs the application's parser into a fresh
 * CCommandLineInfo. The second test goes through AfxWinMain instead and judges by standard error,
 * the exit status and the absence of a window.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CoreFixtures.h"
#include "AfxWinMain.h"
#include "CCommandLineInfo.h"

namespace {

struct ParseCase {
    std::vector<std::string> args;
    int nShellCommand;
    const char* pszFile;
    const char* pszPrinter;
    const char* pszError;
};

CCommandLineInfo Parse(CWinApp& app, const std::vector<std::string>& args)
{
    std::vector<std::string> storage{"sinelog"};
    storage.insert(storage.end(), args.begin(), args.end());
    // The pointers lead into the strings of storage, so storage must be complete before the first
    // one is taken; a later insertion could move the strings and leave argv dangling.
    std::vector<char*> argv;
    for (std::string& arg : storage)
        argv.push_back(arg.data());
    app.SetCommandLine(static_cast<int>(argv.size()), argv.data());
    CCommandLineInfo info;
    app.ParseCommandLine(info);
    return info;
}

TEST(CommandLine, ParsesTheFrameworkSyntax)
{
    using Info = CCommandLineInfo;
    // An error keeps what was parsed before it: "a.sin", "-p", "b.sin" leaves a.sin as the file,
    // and the complaint is about b.sin, not about -p.
    const ParseCase cases[] = {
        {{}, Info::FileNew, "", "", ""},
        {{"plot.sin"}, Info::FileOpen, "plot.sin", "", ""},
        {{"/tmp/abs path.sin"}, Info::FileOpen, "/tmp/abs path.sin", "", ""},
        {{"-"}, Info::FileOpen, "-", "", ""},
        {{"-p", "doc.sin"}, Info::FilePrint, "doc.sin", "", ""},
        {{"-pt", "doc.sin", "Office"}, Info::FilePrintTo, "doc.sin", "Office", ""},
        {{"--", "-p"}, Info::FileOpen, "-p", "", ""},
        {{"-p", "--", "-odd"}, Info::FilePrint, "-odd", "", ""},
        {{"-x"}, Info::CommandLineError, "", "", "unknown option '-x'"},
        {{"--long"}, Info::CommandLineError, "", "", "unknown option '--long'"},
        {{"/p", "x"}, Info::CommandLineError, "/p", "", "unexpected argument 'x'"},
        {{"-p"}, Info::CommandLineError, "", "", "option '-p' needs a file name"},
        {{"-pt"}, Info::CommandLineError, "", "", "option '-pt' needs a file name"},
        {{"-pt", "doc.sin"}, Info::CommandLineError, "doc.sin", "", "option '-pt' needs a printer name"},
        {{"a.sin", "b.sin"}, Info::CommandLineError, "a.sin", "", "unexpected argument 'b.sin'"},
        {{"a.sin", "-p", "b.sin"}, Info::CommandLineError, "a.sin", "", "unexpected argument 'b.sin'"},
    };
    CTestApp app;
    for (const ParseCase& c : cases) {
        std::string joined;
        // The brackets show where an argument begins and ends, so a path with a space reads as
        // one: [/tmp/abs path.sin].
        for (const std::string& arg : c.args)
            joined += "[" + arg + "]";
        SCOPED_TRACE(joined);
        const CCommandLineInfo info = Parse(app, c.args);
        EXPECT_EQ(info.m_nShellCommand, c.nShellCommand);
        EXPECT_EQ(info.m_strFileName.str(), c.pszFile);
        EXPECT_EQ(info.m_strPrinterName.str(), c.pszPrinter);
        EXPECT_EQ(info.GetError().str(), c.pszError);
    }
}

TEST(CommandLine, AnErrorEndsStartUpWithStatusTwoAndOneLine)
{
    // Declared before the applications, so the settings that InitInstance loads come from the
    // temporary directory.
    TempConfigHome config;
    // The line is prefixed with the name the program was started by, and ends with the hint the
    // program gives.
    const std::vector<std::vector<std::string>> cases = {
        {"plotter", "-x"},
        {"/usr/bin/plotter", "-p"},
    };
    const char* expected[] = {
        "plotter: unknown option '-x'; see plotter --help\n",
        "plotter: option '-p' needs a file name; see plotter --help\n",
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        CTestApp app;
        app.SetStartupHints("see plotter --help", "no window needed for that");
        std::vector<std::string> storage = cases[i];
        std::vector<char*> argv;
        for (std::string& arg : storage)
            argv.push_back(arg.data());
        // The capture covers this one run; GetCapturedStderr ends it, which lets the next round
        // start its own.
        testing::internal::CaptureStderr();
        const int nExit = AfxWinMain(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), expected[i]);
        EXPECT_EQ(nExit, 2);
        EXPECT_EQ(app.m_pMainWnd, nullptr);
        EXPECT_EQ(CTestFrame::s_nLive, 0);
    }
}

}  // namespace
