// Brings up the GUI layer on the offscreen platform for as long as the object lives, so that
// drawings can be rendered and exported without a display and without opening any window.
// While it lives, Qt's own warnings stay off standard error, so an export prints only its result,
// and, once the fallback faces' files are known, every face is drawn with the fallback family,
// as the window draws faces that are not installed, without reading the user's font rules.
// If a GUI application already runs, the session uses it and changes nothing.
#pragma once

#include <memory>

class HeadlessSession {
public:
    HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;
    ~HeadlessSession();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
