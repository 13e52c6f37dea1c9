// A modal dialog belongs to the main window, which takes no input while it runs.
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include "DialogDriver.h"
#include "TestFrame.h"
#include "AfxRes.h"
#include "TestResources.h"
#include "CDialog.h"
#include "WidgetOf.h"

namespace {

// Opens a modal dialog over a running test program and clicks the main window's Go button during
// and after it. The document's count of Go calls tells whether a click got through, while owner
// and modality are noted inside the RunModal callback, when the dialog still exists, and compared
// afterwards.
class CAboutBox : public CDialog {
public:
    CAboutBox() : CDialog(testres::IDD_TESTABOUT) {}
};

TEST(ModalDialog, IsOwnedByTheMainWindowWhichTakesNoInputMeanwhile)
{
    TestProgram program;
    ASSERT_TRUE(program.created);
    QMainWindow* mainWindow = native::MainWindowOf(program.frame.get());
    auto* bar = qobject_cast<QToolBar*>(native::WidgetOf(&program.frame->m_wndToolBar));
    ASSERT_NE(bar, nullptr);
    QWidget* goButton = nullptr;
    // An action without the property reads as 0 and is passed over.
    for (QAction* action : bar->actions())
        if (action->property("afxCommandId").toUInt() == testres::ID_TEST_GO)
            goButton = bar->widgetForAction(action);
    ASSERT_NE(goButton, nullptr);

    // Clicks go through the window system, where a modal dialog blocks the windows it owns.
    const QPoint goCentre = goButton->mapTo(mainWindow, goButton->rect().center());
    auto clickGo = [&] { QTest::mouseClick(mainWindow->windowHandle(), Qt::LeftButton, Qt::NoModifier, goCentre); };

    QWidget* owner = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    CAboutBox about;
    const int result = RunModal([&] { return about.DoModal(); },
                                [&](QDialog* dialog) {
                                    owner = dialog->parentWidget();
                                    modality = dialog->windowModality();
                                    clickGo();
                                    // The click must be handled while the dialog is still open;
                                    // left in the queue, it could arrive after the dialog has
                                    // closed.
                                    QApplication::processEvents();
                                    QTest::keyClick(dialog, Qt::Key_Escape);
                                });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(owner, mainWindow);
    EXPECT_EQ(modality, Qt::ApplicationModal);
    EXPECT_EQ(program.doc->m_nGoCalls, 0) << "the click on the main window's Go button was not taken";

    // The same click now has to count, which shows that the earlier 0 was not a missed button.
    clickGo();
    QApplication::processEvents();
    EXPECT_EQ(program.doc->m_nGoCalls, 1) << "after the dialog the main window takes input again";
}

}  // namespace
