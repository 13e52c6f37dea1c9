#include "HeadlessSession.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QtGlobal>

#include "Fonts.h"
#include "MemoryLimit.h"
#include "PrintableText.h"
#include "QtString.h"

namespace {

QtMessageHandler g_previousHandler = nullptr;
// While the application object is made, when Qt gives up it gives up on starting its platform.
bool g_bStarting = false;
// The status of a headless command that failed.
constexpr int kExitFailure = 2;

// Qt's own notes (an unset XDG_RUNTIME_DIR, font and platform remarks) are not the export's
// business, so a headless run keeps its output to its own one-line result; real failures pass on.
void KeepOnlyFailures(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg && g_bStarting) {
        // Qt would abort after a screenful about plug-ins; a memory limit is the likely reason,
        // as the offscreen platform needs nothing else the program does not.
        std::string reason = AfxMemoryLimitText();
        reason = reason.empty() ? utf8::FromQString(message.section(QLatin1Char('\n'), 0, 0).trimmed())
                                : "not enough memory within " + reason;
        AfxPrintErrorLine(program_invocation_short_name, "cannot start the offscreen graphics platform: " + reason);
        // Nothing is written yet and Qt is half set up, so nothing is left to close.
        std::_Exit(kExitFailure);
    }
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        g_previousHandler(type, context, message);
    }
}

}  // namespace

struct HeadlessSession::Impl {
    // Qt keeps references to argc and argv for the application's whole life.
    int argc = 1;
    // The program's own name, as Qt would get it from main's argv.
    std::string name = program_invocation_short_name;
    char* argv[2] = {name.data(), nullptr};
    bool bQuiet = false;
    std::unique_ptr<QGuiApplication> app;

    ~Impl()
    {
        // The application's teardown is still part of the quiet session.
        app.reset();
        if (bQuiet) {
            qInstallMessageHandler(g_previousHandler);
        }
    }
};

HeadlessSession::HeadlessSession() : m_impl(std::make_unique<Impl>())
{
    if (QCoreApplication::instance()) {
        return;
    }
    // A message filter rather than a private XDG_RUNTIME_DIR: it silences every such remark, not
    // just that one, and leaves no directory to create and remove around each export.
    g_previousHandler = qInstallMessageHandler(KeepOnlyFailures);
    m_impl->bQuiet = true;
    // Nothing headless draws with a face of the user's choosing, so when the fallback faces' files
    // are known, the GUI layer's font set-up reads no font configuration and scans no font folder.
    fonts::UseFallbackFacesAlone();
    // The caches are written after the export's own file (ExportDrawingToFile).
    fonts::DeferCacheWrites();
    // The offscreen platform needs no display and never shows a window.
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    g_bStarting = true;
    m_impl->app = std::make_unique<QGuiApplication>(m_impl->argc, m_impl->argv);
    g_bStarting = false;
}

HeadlessSession::~HeadlessSession() = default;
