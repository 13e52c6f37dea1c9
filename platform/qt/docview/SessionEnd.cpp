#include "SessionEnd.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QSessionManager>
#include <QString>

#include "CWinApp.h"

namespace {

// The platform's quit, which on X11 is the session manager's last word after the commit-data
// request: Qt would close every window first, and the frame would ask a question already answered.
class SessionQuitFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pWatched != QCoreApplication::instance() || pEvent->type() != QEvent::Quit)
            return QObject::eventFilter(pWatched, pEvent);
        QCoreApplication::exit(0);
        return true;
    }
};

}  // namespace

void session_end::CommitData(const SessionEndRequest& request)
{
    CWinApp* pApp = AfxGetApp();
    // Asking for the user's turn makes the whole session wait, so only unsaved work does.
    if (!pApp || !pApp->IsAnyDocumentModified() || !request.allowsInteraction())
        return;
    if (!pApp->SaveAllModified()) {
        // Not released: Qt then ends this program's turn and the session's end in one answer.
        request.cancel();
        return;
    }
    request.release();
}

void session_end::Connect(QGuiApplication& app)
{
    // Start-up may run more than once on the same application, as tests do; one answer is enough.
    const QString name = QStringLiteral("AfxSessionEnd");
    if (app.findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return;
    auto* pFilter = new SessionQuitFilter(&app);
    pFilter->setObjectName(name);
    app.installEventFilter(pFilter);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app, [](QSessionManager& manager) {
        session_end::CommitData({[&manager] { return manager.allowsInteraction(); }, [&manager] { manager.release(); },
                                 [&manager] { manager.cancel(); }});
    });
}
