#include "AfxWinMain.h"

#include <cstdlib>
#include <memory>
#include <string>

#include <QApplication>

#include "AfxReportError.h"
#include "BackgroundWork.h"
#include "CCommandLineInfo.h"
#include "CWinApp.h"
#include "PrintableText.h"
#include "CWnd.h"
#include "BuiltInIconStyle.h"
#include "DisplayProbe.h"
#include "Fonts.h"
#include "PlatformStartGuard.h"
#include "QtString.h"
#include "SessionEnd.h"
#include "WindowSystemLoss.h"

namespace {

// Why no window can be opened, with the program's hint, as the one line start-up ends with.
void ReportNoWindow(const std::string& strReason)
{
    const CString& strHint = AfxGetApp()->GetNoDisplayHint();
    AfxReportError("cannot open the window: " + strReason + (strHint.IsEmpty() ? std::string() : "; " + strHint.str()));
}

// Qt could not start its platform and is about to abort.
[[noreturn]] void GiveUpOnThePlatform(const std::string& strQtReason)
{
    windowsystem::ClaimTheEnd();
    ReportNoWindow(display_probe::WhyPlatformFailed(strQtReason));
    // Qt is half set up and nothing of the program's own is open yet, so nothing is left to close.
    std::_Exit(1);
}

}  // namespace

int AfxWinMain(int argc, char* argv[])
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp) {
        AfxReportError("no application object");
        return 1;
    }

    pApp->SetCommandLine(argc, argv);
    // A command line that cannot be carried out is refused before any window system is needed.
    CCommandLineInfo cmdCheck;
    pApp->ParseCommandLine(cmdCheck);
    if (cmdCheck.m_nShellCommand == CCommandLineInfo::CommandLineError) {
        // Reported as start-up reports it, with the program's pointer to its usage.
        pApp->ProcessShellCommand(cmdCheck);
        return pApp->GetStartupExitCode();
    }
    // Qt would abort with a screenful about plug-ins; one line says what is missing.
    if (!QCoreApplication::instance()) {
        if (const std::string strReason = display_probe::WhyNoDisplayNamed(); !strReason.empty()) {
            ReportNoWindow(strReason);
            return 1;
        }
    }
    // The window's first text would wait several milliseconds for the font configuration, which
    // is read meanwhile Qt connects to the display. Started before Qt loads its platform
    // plug-in, the thread does not wait for the loader to be done with it.
    background::Job fontConfiguration;
    if (!QCoreApplication::instance())
        fontConfiguration = background::Start([](std::stop_token) { fonts::ReadConfiguration(); });

    // Qt sees only the program's name: every argument belongs to the framework's command line.
    static std::string programName = argc > 0 && argv && argv[0] ? argv[0] : pApp->GetExeName().str();
    static char* qtArgv[] = {programName.data(), nullptr};
    static int qtArgc = 1;
    // The view's native window would otherwise make the menu bar, both bars and every other
    // widget beside it native too: more X windows to create and flush before the first frame.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    std::unique_ptr<QApplication> pQtApp;
    // Declared after the application, so that it is done before the application goes.
    background::Job fontDatabase;
    if (!QCoreApplication::instance()) {
        {
            // A display that is named but cannot be reached, or any other reason Qt gives up on
            // its platform, ends start-up in one line rather than in Qt's abort.
            const PlatformStartGuard guard(GiveUpOnThePlatform);
            pQtApp = std::make_unique<QApplication>(qtArgc, qtArgv);
            const std::string strPlatform = utf8::FromQString(QGuiApplication::platformName());
            // A platform without a screen (linuxfb with no frame buffer) would abort at the first window.
            if (QGuiApplication::screens().isEmpty())
                GiveUpOnThePlatform("the window system '" + strPlatform + "' has no screen");
            if (guard.HoldsMessages()) {
                if (const std::string strLost = display_probe::WhyDisplayLost(strPlatform); !strLost.empty())
                    GiveUpOnThePlatform(strLost);
            }
        }
        // The style Qt chose, with the bars' extension icons read without Qt's image plug-ins.
        QApplication::setStyle(new BuiltInIconStyle(QApplication::style()));
        fontConfiguration.Wait();
        // Qt's list of fonts is filled off the main thread while the frame builds its menus,
        // which need no font yet.
        fontDatabase = background::Start([](std::stop_token) { fonts::FillDatabase(); });
    }
    // A display that goes away while the window is open ends the run in one line.
    const windowsystem::LossWatch lossWatch(utf8::FromQString(QGuiApplication::platformName()));
    QApplication::setQuitOnLastWindowClosed(false);
    // Whoever made the application, the end of the desktop session asks about unsaved work.
    session_end::Connect(*qApp);
    QCoreApplication::setApplicationName(utf8::ToQString(pApp->GetAppName().view()));
    // Told before the first window is made: Wayland takes the id with the window's role.
    if (!pApp->GetAppID().IsEmpty())
        QGuiApplication::setDesktopFileName(utf8::ToQString(pApp->GetAppID().view()));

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
    // The one place every piece of background work has ended by, before Qt's application goes.
    background::WaitForAll();
    return nExitCode;
}
