/*
 * Lets a test act on a modal dialog although the call that opens it blocks until the dialog
 * closes. Drive queues a poll and a deadline timer before calling open, and both then fire inside
 * the dialog's own event loop. The poll waits for an active modal widget and hands it to the
 * script once. RunWithDialog wraps that widget in an OpenDialog for keyboard-style input, while
 * RunModal passes on the QDialog and returns the result of open.
 */
#include "DialogDriver.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include "AfxRes.h"
#include "DialogBuilder.h"

// Focus in another window counts as none, so the result is 0 then too.
int OpenDialog::FocusId() const
{
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && focus->window() == m_pDialog ? DialogControlId(focus) : 0;
}

QLineEdit* OpenDialog::Edit(int nID) const
{
    return qobject_cast<QLineEdit*>(FindDialogControl(m_pDialog, nID));
}

// The placeholder names the id, so a comparison against a missing edit box fails with a readable
// message.
QString OpenDialog::Text(int nID) const
{
    QLineEdit* edit = Edit(nID);
    return edit != nullptr ? edit->text() : QStringLiteral("<no edit box %1>").arg(nID);
}

QString OpenDialog::SelectedText(int nID) const
{
    QLineEdit* edit = Edit(nID);
    return edit != nullptr ? edit->selectedText() : QString();
}

std::string OpenDialog::Title() const
{
    return m_pDialog->windowTitle().toStdString();
}

bool OpenDialog::IsOpen() const
{
    return m_pDialog->isVisible();
}

void OpenDialog::Press(Qt::Key key, Qt::KeyboardModifiers modifiers) const
{
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr ? focus : m_pDialog, key, modifiers);
}

// The focus is looked up again for each character, so if one of them moves it, the rest go to the
// new control, as with a real keyboard.
void OpenDialog::Type(const QString& text) const
{
    for (QChar ch : text) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClicks(focus != nullptr ? focus : m_pDialog, QString(ch));
    }
}

void OpenDialog::TabTo(int nID) const
{
    // The tab order is the template order; sixteen presses pass every control of the dialogs tested.
    for (int i = 0; i < 16 && FocusId() != nID; ++i)
        Press(Qt::Key_Tab);
    ASSERT_EQ(FocusId(), nID) << "Tab never reached control " << nID;
}

// Also null when the active modal widget is not a QDialog.
QDialog* ActiveModalDialog()
{
    return qobject_cast<QDialog*>(QApplication::activeModalWidget());
}

namespace {

// Runs open; once a modal widget is up and active, runs script with it, once. A modal widget still
// open at the deadline fails the test and is ended.
int Drive(const std::function<int()>& open, const std::function<void(QWidget*)>& script, bool* pSeen)
{
    struct Watch {
        bool running = true;
        bool seen = false;
    };
    // Shared with the queued callbacks, which may outlive this call. A late one sees running as
    // false and returns before touching script, which is held only by reference.
    auto watch = std::make_shared<Watch>();
    auto poll = std::make_shared<std::function<void()>>();
    // The poll only knows itself weakly, so nothing keeps it alive once this call returns.
    std::weak_ptr<std::function<void()>> weakPoll = poll;
    *poll = [watch, weakPoll, &script] {
        if (!watch->running)
            return;
        QWidget* dialog = QApplication::activeModalWidget();
        // Being shown is not enough: until the window is active, key presses might not reach its
        // controls. The poll tries again in 5 ms.
        if (dialog == nullptr || !dialog->isActiveWindow()) {
            if (auto self = weakPoll.lock())
                QTimer::singleShot(5, *self);
            return;
        }
        // Nothing is queued again from here on, so the script runs at most once.
        watch->seen = true;
        script(dialog);
    };
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        // Bounded, as a widget may refuse to close.
        for (int i = 0; i < 8; ++i) {
            // Looked up afresh each round, since ending one modal widget can uncover another
            // beneath it.
            QWidget* widget = QApplication::activeModalWidget();
            if (widget == nullptr)
                break;
            ADD_FAILURE() << "the dialog \"" << widget->windowTitle().toStdString() << "\" was still open after "
                          << kDialogDeadlineMs << " ms; ending it";
            if (auto* dialog = qobject_cast<QDialog*>(widget))
                dialog->done(-2);
            else
                widget->close();
        }
    });
    // Both timers must be set before open, which does not return while the dialog is up.
    QTimer::singleShot(0, *poll);
    guard.start(kDialogDeadlineMs);
    const int result = open();
    watch->running = false;
    if (pSeen != nullptr)
        *pSeen = watch->seen;
    return result;
}

}  // namespace

bool RunWithDialog(const std::function<void()>& open, const DialogScript& script)
{
    bool seen = false;
    Drive(
        [&open] {
            open();
            return 0;
        },
        [&script](QWidget* dialog) {
            OpenDialog openDialog(dialog);
            script(openDialog);
            // Only a dialog that is still visible and on top gets Esc; one the script has closed
            // is left alone.
            if (dialog->isVisible() && QApplication::activeModalWidget() == dialog) {
                ADD_FAILURE() << "the script left the dialog open; cancelling it";
                QTest::keyClick(dialog, Qt::Key_Escape);
            }
        },
        &seen);
    return seen;
}

int RunModal(const std::function<int()>& open, const std::function<void(QDialog*)>& script)
{
    return Drive(
        open,
        [&script](QWidget* widget) {
            // For a modal widget of another type the script is skipped, and the deadline ends the
            // widget if nothing else does.
            if (auto* dialog = qobject_cast<QDialog*>(widget))
                script(dialog);
        },
        nullptr);
}
