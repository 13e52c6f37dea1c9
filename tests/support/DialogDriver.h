// Drives a modal dialog while the code under test runs it: from the keyboard, as a user would, or
// through the dialog itself. Every dialog opened this way has a deadline, so a broken test fails
// instead of hanging.
#pragma once

#include <QString>
#include <Qt>

#include <functional>
#include <string>
#include <vector>

class QDialog;
class QLineEdit;
class QWidget;

// The dialog that is open while a DialogScript runs.
class OpenDialog {
public:
    explicit OpenDialog(QWidget* pDialog) : m_pDialog(pDialog) {}

    QWidget* Widget() const { return m_pDialog; }
    // The control id that has the keyboard focus, or 0.
    int FocusId() const;
    QLineEdit* Edit(int nID) const;
    QString Text(int nID) const;
    QString SelectedText(int nID) const;
    std::string Title() const;
    bool IsOpen() const;

    // Key presses go to the control that has the focus, like a keyboard's.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    void Type(const QString& text) const;
    // Presses Tab until nID has the focus; fails the test when Tab never reaches it.
    void TabTo(int nID) const;

private:
    QWidget* m_pDialog;
};

using DialogScript = std::function<void(OpenDialog&)>;

// Calls open, which is expected to show a modal dialog; once the dialog is up and active, script
// runs against it. A script that leaves the dialog open fails the test and the dialog is
// cancelled with Esc. Returns false when no dialog opened while open ran.
bool RunWithDialog(const std::function<void()>& open, const DialogScript& script);

// Calls open and, once the modal dialog is up and active, script with it; returns what open
// returns. A dialog still open after kDialogDeadlineMs fails the test and is ended with -2.
int RunModal(const std::function<int()>& open, const std::function<void(QDialog*)>& script);

// How long a test lets a modal dialog stay open before it ends it.
inline constexpr int kDialogDeadlineMs = 8000;

// The modal dialog shown now, or nullptr.
QDialog* ActiveModalDialog();
