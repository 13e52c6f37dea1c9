#include "AfxWinMain.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include <QApplication>

#include "CCommandLineInfo.h"
#include "CWinApp.h"
#include "PrintableText.h"
#include "DisplayProbe.h"
#include "QtString.h"

int AfxWinMain(int argc, char* argv[])
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp) {
        std::fputs("sinelog: no application object\n", stderr);
        return 1;
    }

    pApp->SetCommandLine(argc, argv);
    // A command line that cannot be carried out is refused before any window system is needed.
    CCommandLineInfo cmdCheck;
    pApp->ParseCommandLine(cmdCheck);
    if (cmdCheck.m_nShellCommand == CCommandLineInfo::CommandLineError) {
        std::fprintf(stderr, "sinelog: %s; see sinelog --help\n", AfxPrintableText(cmdCheck.GetError().view()).c_str());
        return 2;
    }
    // Qt would abort with a screenful about plug-ins; one line says what is missing.
    std::optional<DisplayProbe> probe;
    if (!QCoreApplication::instance()) {
        probe.emplace();
        if (!probe->WhyNoDisplay().empty()) {
            std::fprintf(stderr, "sinelog: cannot open the window: %s; --export and --table need none\n",
                         probe->WhyNoDisplay().c_str());
            return 1;
        }
    }

    // Qt sees only the program's name: every argument belongs to the framework's command line.
    static std::string programName = argc > 0 && argv && argv[0] ? argv[0] : "sinelog";
    static char* qtArgv[] = {programName.data(), nullptr};
    static int qtArgc = 1;
    std::unique_ptr<QApplication> pQtApp;
    if (!QCoreApplication::instance())
        pQtApp = std::make_unique<QApplication>(qtArgc, qtArgv);
    // Qt holds its own connection now.
    probe.reset();
    QApplication::setQuitOnLastWindowClosed(false);
    QCoreApplication::setApplicationName(AfxToQString(pApp->GetAppName().view()));

    int nExitCode = 0;
    if (!pApp->InitInstance()) {
        pApp->ExitInstance();
        nExitCode = pApp->GetStartupExitCode();
    } else {
        nExitCode = pApp->Run();
        const int nExitInstance = pApp->ExitInstance();
        if (nExitCode == 0)
            nExitCode = nExitInstance;
    }
    return nExitCode;
}
