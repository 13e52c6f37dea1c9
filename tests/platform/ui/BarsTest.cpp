// The main frame's bars: tool-bar items, tool tips and prompts, command state, docking and
// floating, status panes, and the View commands that show and hide the bars.
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProcess>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionToolBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestFrame.h"
#include "AfxRes.h"
#include "TestResources.h"
#include "CCmdUI.h"
#include "CCreateContext.h"
#include "CreationSeam.h"
#include "KeyLocks.h"
#include "WidgetOf.h"
#include "WaitUntil.h"
#include "X11Indicators.h"

namespace {

QToolBar* ToolBarOf(TestProgram& program)
{
    return qobject_cast<QToolBar*>(native::WidgetOf(&program.frame->m_wndToolBar));
}

QMainWindow* MainOf(TestProgram& program)
{
    return native::MainWindowOf(program.frame.get());
}

// Finds a button by the command id kept as a property on its action, and returns null when no
// action carries that id. An action without the property reads as 0, so 0 is no use as a search
// key.
QAction* ActionFor(QToolBar* bar, UINT nID)
{
    for (QAction* action : bar->actions())
        if (action->property("afxCommandId").toUInt() == nID)
            return action;
    return nullptr;
}

// One expected button. The tool tip is the short text beside the pointer, the prompt is the longer
// text for the status bar, and enabled is the state after an idle update.
struct ButtonCase {
    UINT nID;
    const char* toolTip;
    const char* prompt;
    bool enabled;
};

TEST(ToolBar, ItemsSeparatorsTipsPromptsAndStateFollowTheResources)
{
    TestProgram program;
    ASSERT_TRUE(program.created);
    QToolBar* bar = ToolBarOf(program);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(MainOf(program)->toolBarArea(bar), Qt::TopToolBarArea);
    EXPECT_EQ(bar->iconSize(), QSize(16, 15));
    EXPECT_TRUE(bar->isMovable()) << "a gripper to drag it by";

    std::vector<UINT> items;
    // Separators are written as 0 so that one list checks both the order of the commands and where
    // the gaps fall.
    for (QAction* action : bar->actions())
        items.push_back(action->isSeparator() ? 0 : action->property("afxCommandId").toUInt());
    EXPECT_EQ(items, (std::vector<UINT>{ID_FILE_NEW, ID_FILE_SAVE, 0, ID_EDIT_CUT, ID_EDIT_PASTE, 0, ID_FILE_PRINT, 0,
                                        testres::ID_TEST_GO, ID_APP_ABOUT}));
    // The count includes separators: seven commands and three gaps make 10.
    EXPECT_EQ(program.frame->m_wndToolBar.GetCount(), 10);

    // The enabled column below holds only after an update pass, because that pass is what asks the
    // command handlers for each button's state.
    program.frame->OnIdleUpdateCmdUI();
    // Paste has the same text as tip and prompt, and the Go button has a prompt but an empty tip,
    // so neither text may be made up from the other when it is absent.
    const std::vector<ButtonCase> cases{
        {ID_FILE_SAVE, "Keep", "Keep the sheet", true},
        {ID_EDIT_CUT, "Cut cells", "Cut the marked cells", false},
        {ID_EDIT_PASTE, "Paste cells", "Paste cells", false},
        {ID_FILE_PRINT, "Print sheet", "Print the sheet", true},
        {testres::ID_TEST_GO, "", "Run the test command", true},
        {ID_APP_ABOUT, "Test box", "Show the test box", false},
    };
    for (const ButtonCase& c : cases) {
        QAction* action = ActionFor(bar, c.nID);
        ASSERT_NE(action, nullptr) << c.nID;
        // The tip is read from the button widget while the prompt and enabled state are read from
        // the action, so both objects must be set up.
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(c.toolTip)) << c.nID;
        EXPECT_EQ(action->statusTip(), QString::fromUtf8(c.prompt)) << c.nID;
        EXPECT_EQ(action->isEnabled(), c.enabled) << c.nID;
        EXPECT_TRUE(button->autoRaise()) << "flat buttons";
    }

    ActionFor(bar, testres::ID_TEST_GO)->trigger();
    EXPECT_EQ(program.doc->m_nGoCalls, 1) << "the Go button sends its command along the route";
}

TEST(ToolBar, HoveringAButtonShowsItsPromptThenTheIdleText)
{
    TestProgram program;
    ASSERT_TRUE(program.created);
    QToolBar* bar = ToolBarOf(program);
    CStatusBar& status = program.frame->m_wndStatusBar;
    EXPECT_EQ(std::string(status.GetPaneText(0)), "Idle");
    QWidget* button = bar->widgetForAction(ActionFor(bar, testres::ID_TEST_GO));
    QTest::mouseMove(button, button->rect().center());
    QApplication::processEvents();
    EXPECT_EQ(std::string(status.GetPaneText(0)), "Run the test command");
    QTest::mouseMove(native::WidgetOf(program.View()), QPoint(100, 100));
    QApplication::processEvents();
    EXPECT_EQ(std::string(status.GetPaneText(0)), "Idle");
}

// Compares the whole text including the mnemonic ampersand, so callers pass "&Go" and not "Go".
// Returns null when there is no such item.
QAction* MenuBarItem(TestProgram& program, const QString& text)
{
    for (QAction* action : MainOf(program)->menuBar()->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

TEST(StatusBar, HighlightedMenuItemsShowTheirPromptThenTheIdleText)
{
    TestProgram program;
    ASSERT_TRUE(program.created);
    CStatusBar& status = program.frame->m_wndStatusBar;
    QMenuBar* menuBar = MainOf(program)->menuBar();
    QAction* go = MenuBarItem(program, "&Go");
    ASSERT_NE(go, nullptr);
    // The Go item is a command placed directly on the menu bar, with no drop-down to open, so the
    // hover is aimed at the middle of its rectangle. The event is built by hand and sent straight
    // to the menu bar, which leaves the real pointer out of it.
    const QPoint over = menuBar->actionGeometry(go).center();
    QMouseEvent hover(QEvent::MouseMove, over, menuBar->mapToGlobal(over), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(menuBar, &hover);
    QApplication::processEvents();
    EXPECT_EQ(std::string(status.GetPaneText(0)), "Run the test command");
    // Without the leave event the item would stay highlighted and its prompt would remain in the
    // pane.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(menuBar, &leave);
    QApplication::processEvents();
    EXPECT_EQ(std::string(status.GetPaneText(0)), "Idle");

    QAction* file = MenuBarItem(program, "&Sheet");
    ASSERT_TRUE(file != nullptr && file->menu() != nullptr);
    QMenu* menu = file->menu();
    // A real click opens the drop-down, and the test waits until it is exposed, since highlighting
    // is only meaningful in a menu that is on screen.
    QTest::mouseClick(menuBar, Qt::LeftButton, Qt::NoModifier, menuBar->actionGeometry(file).center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QAction* print = nullptr;
    // Only the start of the text is compared, so whatever follows the dots in the item's text does
    // not matter.
    for (QAction* action : menu->actions())
        if (action->text().startsWith("&Print sheet..."))
            print = action;
    ASSERT_NE(print, nullptr);
    // Highlights the item without triggering it, as moving through the menu with the arrow keys
    // would.
    menu->setActiveAction(print);
    QApplication::processEvents();
    EXPECT_EQ(std::string(status.GetPaneText(0)), "Print the sheet");
    menu->hide();
    QApplication::processEvents();
    EXPECT_EQ(std::string(status.GetPaneText(0)), "Idle");
}

TEST(ToolBar, DocksAtEveryEdge)
{
    TestProgram program;
    ASSERT_TRUE(program.created);
    QToolBar* bar = ToolBarOf(program);
    EXPECT_EQ(bar->allowedAreas(), Qt::AllToolBarAreas);
    // The order matters: each step moves the bar to a different edge from the one before, so a
    // call that did nothing would be noticed. Top comes last, which also checks the way back to
    // the usual place.
    const std::vector<std::pair<UINT, Qt::ToolBarArea>> edges{
        {AFX_IDW_DOCKBAR_LEFT, Qt::LeftToolBarArea},
        {AFX_IDW_DOCKBAR_BOTTOM, Qt::BottomToolBarArea},
        {AFX_IDW_DOCKBAR_RIGHT, Qt::RightToolBarArea},
        {AFX_IDW_DOCKBAR_TOP, Qt::TopToolBarArea},
    };
    for (const auto& [dockBar, area] : edges) {
        program.frame->DockControlBar(&program.frame->m_wndToolBar, dockBar);
        EXPECT_EQ(MainOf(program)->toolBarArea(bar), area);
        EXPECT_TRUE(bar->isVisible());
    }
}

TEST(ToolBar, FloatsWhenDraggedOffByItsGripper)
{
    // The offscreen platform cannot give a floated bar's surface back when the frame goes.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        GTEST_SKIP() << "needs a window system (run with QT_QPA_PLATFORM=xcb)";
    TestProgram program;
    ASSERT_TRUE(program.created);
    QToolBar* bar = ToolBarOf(program);
    EXPECT_TRUE(bar->isFloatable());

    // Dragged off by its handle, the bar floats in a window of its own.
    QStyleOptionToolBar option;
    // The handle has no widget of its own, so its place is asked from the style. The style needs
    // the Movable feature to reserve a handle at all, and the horizontal state to put it at the
    // end of a bar lying flat.
    option.initFrom(bar);
    option.features = QStyleOptionToolBar::Movable;
    option.state |= QStyle::State_Horizontal;
    const QPoint grip = bar->style()->subElementRect(QStyle::SE_ToolBarHandle, &option, bar).center();
    // A move event names no button as its cause, while a press or release names the left one. The
    // buttons argument is separate and tells which are held once the event has happened: left
    // during the drag, none at the release.
    auto send = [bar](QEvent::Type type, QPoint pos, Qt::MouseButtons buttons) {
        QMouseEvent event(type, pos, bar->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          buttons, Qt::NoModifier);
        QApplication::sendEvent(bar, &event);
    };
    send(QEvent::MouseButtonPress, grip, Qt::LeftButton);
    // The drag goes down in 20 steps of 25 pixels, so the last move lands 500 pixels below the
    // handle, exactly where the button is released. Many small moves imitate a hand and carry the
    // bar well clear of its dock area.
    for (int step = 1; step <= 20; ++step)
        send(QEvent::MouseMove, grip + QPoint(0, 25 * step), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, grip + QPoint(0, 500), Qt::NoButton);
    QApplication::processEvents();
    EXPECT_TRUE(program.frame->m_wndToolBar.IsFloating());
    // It floats in the small window with a caption and a close box.
    EXPECT_NE(bar->window(), MainOf(program));
    EXPECT_TRUE(bar->window()->isVisible());
    EXPECT_NE(bar->window()->findChild<QToolButton*>("AfxFloatingClose"), nullptr);

    // Docking by command must also work from the floating state, returning the same bar to the
    // frame and ending its floating.
    program.frame->DockControlBar(&program.frame->m_wndToolBar, AFX_IDW_DOCKBAR_TOP);
    EXPECT_FALSE(program.frame->m_wndToolBar.IsFloating());
    EXPECT_EQ(MainOf(program)->toolBarArea(bar), Qt::TopToolBarArea);
}

TEST(StatusBar, FourPanesWithIndicatorsShownWhileTheirLockIsOn)
{
    // Without a window system the lock keys this program sees are counted.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        GTEST_SKIP() << "a window system reports its own lock state";
    TestProgram program;
    ASSERT_TRUE(program.created);
    CStatusBar& status = program.frame->m_wndStatusBar;
    ASSERT_EQ(status.GetCount(), 4);
    EXPECT_EQ(status.GetItemID(0), static_cast<UINT>(ID_SEPARATOR));
    EXPECT_EQ(status.GetItemID(1), static_cast<UINT>(ID_INDICATOR_CAPS));
    EXPECT_EQ(std::string(status.GetPaneText(0)), "Idle");
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(std::string(status.GetPaneText(i)), "") << i;
    QWindow* window = native::WidgetOf(program.frame.get())->windowHandle();
    const std::vector<std::pair<Qt::Key, std::vector<std::string>>> presses{
        {Qt::Key_CapsLock, {"CAP", "", ""}},
        {Qt::Key_NumLock, {"CAP", "NUM", ""}},
        {Qt::Key_ScrollLock, {"CAP", "NUM", "SCRL"}},
        {Qt::Key_CapsLock, {"", "NUM", "SCRL"}},
    };
    for (const auto& [key, expected] : presses) {
        QTest::keyClick(window, key);
        program.frame->OnIdleUpdateCmdUI();
        for (int i = 1; i < 4; ++i)
            EXPECT_EQ(std::string(status.GetPaneText(i)), expected[static_cast<std::size_t>(i - 1)]) << key << " " << i;
    }
    EXPECT_EQ(MainOf(program)->statusBar(), native::WidgetOf(&status));
}

TEST(StatusBar, ServerIndicatorsShowLocksSwitchedInOtherWindows)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server (run with QT_QPA_PLATFORM=xcb)";
    TestProgram program;
    ASSERT_TRUE(program.created);
    CStatusBar& status = program.frame->m_wndStatusBar;
    // The first press must switch Caps Lock on and the second off again, which leaves the server
    // as it was found. This relies on the lock being off at the start.
    for (const char* expected : {"CAP", ""}) {
        // xdotool presses the key at the server, as another program's window would receive it.
        ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Caps_Lock")}),
                  0);
        // The server tells the program of the change by an event of its own, some time later.
        EXPECT_TRUE(WaitUntil([&] { return std::string(status.GetPaneText(1)) == expected; }))
            << "the pane shows \"" << std::string(status.GetPaneText(1)) << "\", not \"" << expected << "\"";
    }
}

TEST(StatusBar, ScrollLockPressedHereShowsWhereTheServersMapNeverLightsIt)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server (run with QT_QPA_PLATFORM=xcb)";
    KeyLocks lightable;
    X11Indicators server;
    ASSERT_TRUE(server.Query(&lightable).has_value());
    if (lightable.scroll)
        GTEST_SKIP() << "this server's keyboard map lights Scroll Lock itself";
    TestProgram program;
    ASSERT_TRUE(program.created);
    CStatusBar& status = program.frame->m_wndStatusBar;
    QWindow* window = native::WidgetOf(program.frame.get())->windowHandle();
    for (const char* expected : {"SCRL", ""}) {
        QTest::keyClick(window, Qt::Key_ScrollLock);
        program.frame->OnIdleUpdateCmdUI();
        EXPECT_EQ(std::string(status.GetPaneText(3)), expected);
    }
}

TEST(ViewCommands, ToggleTheBarsAndTheirCheckMarksFollow)
{
    TestProgram program;
    ASSERT_TRUE(program.created);
    // The casts give both ids one type, which a braced list in a range loop needs. The command id
    // also serves as the key for finding the bar it shows and hides.
    for (UINT nID : {static_cast<UINT>(ID_VIEW_TOOLBAR), static_cast<UINT>(ID_VIEW_STATUS_BAR)}) {
        CWnd* pBar = program.frame->GetControlBar(nID);
        ASSERT_NE(pBar, nullptr) << nID;
        // A new state object is used for every query, so a check mark left from an earlier answer
        // cannot pass for a fresh one.
        CCmdUI state(nID);
        program.frame->UpdateCmdUI(&state);
        EXPECT_EQ(state.GetCheck(), 1);
        EXPECT_TRUE(state.IsEnabled());
        program.frame->RouteCommand(nID);
        EXPECT_FALSE(pBar->IsWindowVisible());
        CCmdUI hidden(nID);
        program.frame->UpdateCmdUI(&hidden);
        EXPECT_EQ(hidden.GetCheck(), 0);
        // The same command shows the bar again, so each bar ends visible and the next round starts
        // from the same state.
        program.frame->RouteCommand(nID);
        EXPECT_TRUE(pBar->IsWindowVisible());
        CCmdUI shown(nID);
        program.frame->UpdateCmdUI(&shown);
        EXPECT_EQ(shown.GetCheck(), 1);
    }
    EXPECT_EQ(program.frame->GetControlBar(ID_VIEW_TOOLBAR), &program.frame->m_wndToolBar);
    EXPECT_EQ(program.frame->GetControlBar(ID_VIEW_STATUS_BAR), &program.frame->m_wndStatusBar);
}

TEST(Bars, EachFailingStepFailsTheFrame)
{
    for (CreationStep step : {CreationStep::ToolBarCreateEx, CreationStep::LoadToolBar, CreationStep::StatusBarCreate,
                              CreationStep::SetIndicators}) {
        creation::SetFailure(step);
        CTestFrame frame;
        CCreateContext context{nullptr, nullptr};
        EXPECT_FALSE(frame.LoadFrame(testres::IDR_TESTFRAME, &context));
        creation::ClearFailures();
        EXPECT_EQ(frame.m_wndToolBar.GetSafeHwnd(), nullptr) << "the bars go with the frame";
        EXPECT_EQ(frame.m_wndStatusBar.GetSafeHwnd(), nullptr);
    }
}

}  // namespace

namespace {

TEST(StatusBar, SettingIndicatorsAgainReplacesThePanesAndRefusesUnknownStrings)
{
    TestProgram program;
    ASSERT_TRUE(program.created);
    CStatusBar& status = program.frame->m_wndStatusBar;
    const UINT two[] = {ID_SEPARATOR, ID_INDICATOR_NUM};
    EXPECT_TRUE(status.SetIndicators(two, 2));
    EXPECT_EQ(status.GetCount(), 2);
    EXPECT_EQ(std::string(status.GetPaneText(0)), "Idle");
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto labels = native::WidgetOf(&status)->findChildren<QLabel*>();
    EXPECT_EQ(labels.size(), 2) << "the message label and one indicator";
    const UINT unknown[] = {ID_SEPARATOR, 0xE7FF};
    EXPECT_FALSE(status.SetIndicators(unknown, 2)) << "an indicator needs its string";
}

}  // namespace
