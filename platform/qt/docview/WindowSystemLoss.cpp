#include "WindowSystemLoss.h"

#include <atomic>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include <QString>
#include <QtGlobal>

#include "AfxReportError.h"
#include "AtomicFile.h"
#include "DisplayProbe.h"

namespace {

QtMessageHandler g_pfnPrevious = nullptr;
// Made when the watch starts, so that the handler, which may run on a thread of Qt's, only writes it.
std::string g_strLossLine;
std::atomic<bool> g_bEnding{false};

void WatchMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (windowsystem::IsLastWordBeforeQtExits(message)) {
        windowsystem::ClaimTheEnd();
        AfxReportError(g_strLossLine);
        AfxAbandonFileWrites();
        // Qt's exit would run the program's destructors while its event loop still dispatches.
        std::_Exit(1);
    }
    if (g_pfnPrevious)
        g_pfnPrevious(type, context, message);
}

}  // namespace

namespace windowsystem {

void ClaimTheEnd()
{
    while (g_bEnding.exchange(true))
        ::pause();
}

bool IsLastWordBeforeQtExits(const QString& message)
{
    return message.startsWith(QLatin1String("The X11 connection broke")) ||
           message.startsWith(QLatin1String("The Wayland connection broke")) ||
           message.startsWith(QLatin1String("The Wayland connection experienced a fatal error"));
}

LossWatch::LossWatch(const std::string& strPlatform)
{
    g_strLossLine = "lost the window: " + display_probe::DisplayNamed(strPlatform) + " closed the connection";
    g_pfnPrevious = qInstallMessageHandler(WatchMessage);
}

LossWatch::~LossWatch()
{
    qInstallMessageHandler(g_pfnPrevious);
}

}  // namespace windowsystem
