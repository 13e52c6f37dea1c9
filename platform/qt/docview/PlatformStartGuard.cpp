#include "PlatformStartGuard.h"

#include <csignal>
#include <mutex>
#include <utility>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "QtString.h"
#include "WindowSystemLoss.h"

namespace {

struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

// One guard at a time, on the thread that makes the application object; Qt's own threads may
// report meanwhile, hence the lock.
std::mutex g_mutex;
std::vector<HeldMessage> g_held;
QtMessageHandler g_pfnPrevious = nullptr;
PlatformStartGuard::GiveUp g_pfnGiveUp = nullptr;
struct sigaction g_previousPipeAction {};

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg || windowsystem::IsLastWordBeforeQtExits(message)) {
        // Qt would abort right after this with a screenful about plug-ins.
        g_pfnGiveUp(utf8::FromQString(message.section(QLatin1Char('\n'), 0, 0).trimmed()));
    }
    const std::lock_guard lock(g_mutex);
    g_held.push_back({type, context.category ? context.category : "", message});
}

}  // namespace

PlatformStartGuard::PlatformStartGuard(GiveUp pfnGiveUp)
{
    g_pfnGiveUp = pfnGiveUp;
    g_pfnPrevious = qInstallMessageHandler(HoldMessage);
    // A display that drops the connection while Qt still writes its set-up would end the
    // process without a word; ignored, the write fails and Qt gives up, which is told.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &g_previousPipeAction);
}

bool PlatformStartGuard::HoldsMessages() const
{
    const std::lock_guard lock(g_mutex);
    return !g_held.empty();
}

PlatformStartGuard::~PlatformStartGuard()
{
    qInstallMessageHandler(g_pfnPrevious);
    sigaction(SIGPIPE, &g_previousPipeAction, nullptr);
    std::vector<HeldMessage> held;
    {
        const std::lock_guard lock(g_mutex);
        held = std::exchange(g_held, {});
    }
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        g_pfnPrevious(message.type, context, message.text);
    }
}
