#include "platform/HeadlessSession.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>

struct HeadlessSession::Impl {
    // Qt keeps references to argc and argv for the application's whole life.
    int argc = 1;
    char name[8] = "sinelog";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QGuiApplication> app;
};

HeadlessSession::HeadlessSession() : m_impl(std::make_unique<Impl>())
{
    if (QCoreApplication::instance()) {
        return;
    }
    // The offscreen platform needs no display and never shows a window.
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    m_impl->app = std::make_unique<QGuiApplication>(m_impl->argc, m_impl->argv);
}

HeadlessSession::~HeadlessSession() = default;
