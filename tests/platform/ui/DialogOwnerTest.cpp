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
#include "CDialog.h"
#include "WidgetOf.h"
#include "resource.h"

namespace {

class CAboutBox : public CDialog {
public:
    CAboutBox() : CDialog(IDD_ABOUTBOX) {}
};

TEST(ModalDialog, IsOwnedByTheMainWindowWhichTakesNoInputMeanwhile)
{
    TestProgram program;
    ASSERT_TRUE(program.created);
    QMainWindow* mainWindow = AfxMainWindowOf(program.frame.get());
    auto* bar = qobject_cast<QToolBar*>(AfxWidgetOf(&program.frame->m_wndToolBar));
    ASSERT_NE(bar, nullptr);
    QWidget* wButton = nullptr;
    for (QAction* action : bar->actions())
        if (action->property("afxCommandId").toUInt() == ID_WSP)
            wButton = bar->widgetForAction(action);
    ASSERT_NE(wButton, nullptr);

    // Clicks go through the window system, where a modal dialog blocks the windows it owns.
    const QPoint wCentre = wButton->mapTo(mainWindow, wButton->rect().center());
    auto clickW = [&] { QTest::mouseClick(mainWindow->windowHandle(), Qt::LeftButton, Qt::NoModifier, wCentre); };

    QWidget* owner = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    CAboutBox about;
    const int result = RunModal([&] { return about.DoModal(); },
                                [&](QDialog* dialog) {
                                    owner = dialog->parentWidget();
                                    modality = dialog->windowModality();
                                    clickW();
                                    QApplication::processEvents();
                                    QTest::keyClick(dialog, Qt::Key_Escape);
                                });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(owner, mainWindow);
    EXPECT_EQ(modality, Qt::ApplicationModal);
    EXPECT_EQ(program.doc->m_nWspCalls, 0) << "the click on the main window's W button was not taken";

    clickW();
    QApplication::processEvents();
    EXPECT_EQ(program.doc->m_nWspCalls, 1) << "after the dialog the main window takes input again";
}

}  // namespace
