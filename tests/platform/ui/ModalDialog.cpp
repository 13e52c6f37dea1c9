/*
 * Runs a blocking open() with two timers started beforehand, which the dialog's own event loop
 * fires: one hands the active dialog to the script, the other ends dialogs still open after eight
 * seconds.
 */
#include "ModalDialog.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

QDialog* ActiveModalDialog()
{
    return qobject_cast<QDialog*>(QApplication::activeModalWidget());
}

int RunModal(const std::function<int()>& open, const std::function<void(QDialog*)>& script)
{
    // Both timers are locals, so returning from open() destroys them and neither can fire into a
    // later dialog.
    QTimer start;
    start.setSingleShot(true);
    QObject::connect(&start, &QTimer::timeout, [&script] {
        QDialog* dialog = ActiveModalDialog();
        if (dialog == nullptr)
            return;
        if (!QTest::qWaitForWindowActive(dialog))
            return;
        script(dialog);
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        while (QDialog* dialog = ActiveModalDialog())
            dialog->done(-2);
    });
    start.start(0);
    guard.start(8000);
    return open();
}
