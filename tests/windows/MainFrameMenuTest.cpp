// The main frame's menu bar and icon as the program's tables make them: three pop-ups, the
// coefficients command straight on the bar with its prompt, Alt+W opening the coefficients dialog.
#include <QAction>
#include <QIcon>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogDriver.h"
#include "FrameFixture.h"
#include "FrameMenus.h"
#include "WidgetOf.h"

namespace {

// Checks the menu bar and icon of a loaded main frame, then drives a keyboard shortcut through its
// Qt window. Both tests start with LoadFrame, which creates the window they inspect. The first
// reads the bar's actions without showing anything; the second shows and activates the window,
// sends a key and answers the dialog that opens.
class MainFrameMenuTest : public FrameFixture {};

TEST_F(MainFrameMenuTest, MenuBarHoldsThePopupsAndTheCoefficientsCommandWithItsPrompt)
{
    ASSERT_TRUE(LoadFrame());
    QMainWindow* pWindow = native::MainWindowOf(m_pFrame.get());
    ASSERT_NE(pWindow, nullptr);
    const QList<QAction*> bar = pWindow->menuBar()->actions();
    std::vector<std::string> texts;
    for (QAction* pAction : bar)
        texts.push_back(pAction->text().toStdString());
    EXPECT_EQ(texts, (std::vector<std::string>{"&File", "&Edit", "&View", "&Wspólczynniki", "&Help"}));
    // Stops the test on a wrong count, because bar[3] below would otherwise index past the end of
    // a shorter list.
    ASSERT_EQ(bar.size(), 5);
    EXPECT_EQ(bar[3]->menu(), nullptr) << "no drop-down opens";
    EXPECT_EQ(bar[3]->property(kCommandIdProperty).toUInt(), static_cast<UINT>(ID_WSP));
    EXPECT_EQ(bar[3]->statusTip().toStdString(), "Zadawanie wspólczynników przebiegu");
    const QList<QSize> sizes = pWindow->windowIcon().availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
}

TEST_F(MainFrameMenuTest, AltWOpensTheCoefficientsDialog)
{
    ASSERT_TRUE(LoadFrame());
    QMainWindow* pWindow = native::MainWindowOf(m_pFrame.get());
    m_pFrame->ShowWindow(SW_SHOW);
    pWindow->activateWindow();
    // Waits for activation, since Qt matches a shortcut only in the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(pWindow));
    std::string title;
    EXPECT_TRUE(RunWithDialog([&] { QTest::keyClick(pWindow, Qt::Key_W, Qt::AltModifier); },
                              [&](OpenDialog& dialog) {
                                  // The title is copied out while the dialog is open, and Escape
                                  // then closes it.
                                  title = dialog.Title();
                                  dialog.Press(Qt::Key_Escape);
                              }));
    EXPECT_EQ(title, "Współczynniki przebiegu");
    m_pFrame->ShowWindow(SW_HIDE);
}

}  // namespace
