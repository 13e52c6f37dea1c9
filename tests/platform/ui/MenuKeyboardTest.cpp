// The menu bar's desktop manners: keyboard access with F10 and a tapped Alt, prompts for every
// highlighted item, enabled or not, and a bar command item that lets go once it has sent its command.
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "TestFrame.h"
#include "WidgetOf.h"

namespace {

// Keys as a user presses them; Alt alone is pressed and released with nothing else between.
namespace Key {
constexpr Qt::Key F10 = Qt::Key_F10;
constexpr Qt::Key Alt = Qt::Key_Alt;
constexpr Qt::Key Left = Qt::Key_Left;
constexpr Qt::Key Right = Qt::Key_Right;
constexpr Qt::Key Down = Qt::Key_Down;
constexpr Qt::Key Enter = Qt::Key_Return;
constexpr Qt::Key Esc = Qt::Key_Escape;
}  // namespace Key

QMainWindow* MainOf(TestProgram& program)
{
    return AfxMainWindowOf(program.frame.get());
}

// Keys go where the keyboard's would: to an open drop-down, else to the widget with the focus.
void Press(TestProgram& program, Qt::Key key)
{
    QWidget* target = QApplication::activePopupWidget();
    if (!target)
        target = QApplication::focusWidget();
    if (!target)
        target = MainOf(program);
    if (key == Qt::Key_Alt) {
        QTest::keyPress(target, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(target, Qt::Key_Alt, Qt::NoModifier);
    } else {
        QTest::keyClick(target, key);
    }
    QApplication::processEvents();
}

std::string Text(const QAction* action)
{
    return action ? action->text().toStdString() : std::string("-");
}

std::string OpenMenu()
{
    const auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return menu ? menu->title().toStdString() : std::string("-");
}

// Pixels of the highlight colour inside the item's place on the bar, as drawn now.
int HighlightPixels(QMenuBar* bar, QAction* item)
{
    const QImage image = bar->grab(bar->actionGeometry(item)).toImage();
    const QRgb highlight = bar->palette().color(QPalette::Highlight).rgb();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == highlight ? 1 : 0;
    return count;
}

class MenuKeyboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.created);
        QMainWindow* window = MainOf(program);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        AfxWidgetOf(program.View())->setFocus();
        bar = window->menuBar();
    }
    void TearDown() override
    {
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }

    QAction* BarItem(const char* text) const
    {
        for (QAction* action : bar->actions())
            if (action->text() == QString::fromUtf8(text))
                return action;
        return nullptr;
    }
    std::string Prompt() { return std::string(program.frame->m_wndStatusBar.GetPaneText(0)); }

    TestProgram program;
    QMenuBar* bar = nullptr;
};

struct KeyCase {
    const char* name;
    std::vector<Qt::Key> keys;
    const char* active;  // the highlighted bar item, "-" for none
    const char* menu;    // the open drop-down, "-" for none
    int wspCalls;
    const char* prompt;
};

TEST_F(MenuKeyboard, KeysWalkTheBarOpenItsMenusAndSendItsCommand)
{
    const char* wsp = "&Wspólczynniki";
    const char* wspPrompt = "Zadawanie wspólczynników przebiegu";
    const std::vector<KeyCase> cases{
        {"F10", {Key::F10}, "&File", "-", 0, "Ready"},
        {"Alt tapped", {Key::Alt}, "&File", "-", 0, "Ready"},
        {"Right", {Key::F10, Key::Right}, "&Edit", "-", 0, "Ready"},
        {"Left wraps", {Key::Alt, Key::Left}, "&Help", "-", 0, "Ready"},
        {"to the command item", {Key::F10, Key::Right, Key::Right, Key::Right}, wsp, "-", 0, wspPrompt},
        {"past the command item", {Key::F10, Key::Right, Key::Right, Key::Right, Key::Right}, "&Help", "-", 0, "Ready"},
        {"Down opens", {Key::F10, Key::Down}, "&File", "&File", 0, "Create a new document"},
        {"Enter opens", {Key::F10, Key::Right, Key::Enter}, "&Edit", "&Edit", 0, "Undo the last action"},
        {"Right in an open menu", {Key::F10, Key::Down, Key::Right}, "&Edit", "&Edit", 0, "Undo the last action"},
        {"Esc closes the menu only", {Key::F10, Key::Down, Key::Esc}, "&File", "-", 0, "Ready"},
        {"Enter on the command item", {Key::F10, Key::Right, Key::Right, Key::Right, Key::Enter}, "-", "-", 1, "Ready"},
        {"Down on the command item", {Key::Alt, Key::Left, Key::Left, Key::Down}, "-", "-", 1, "Ready"},
        {"Esc leaves", {Key::F10, Key::Right, Key::Esc}, "-", "-", 0, "Ready"},
        {"a second F10 leaves", {Key::F10, Key::F10}, "-", "-", 0, "Ready"},
        {"a second Alt leaves", {Key::Alt, Key::Alt}, "-", "-", 0, "Ready"},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        program.doc->m_nWspCalls = 0;
        for (Qt::Key key : c.keys)
            Press(program, key);
        EXPECT_EQ(Text(bar->activeAction()), c.active);
        EXPECT_EQ(OpenMenu(), c.menu);
        EXPECT_EQ(program.doc->m_nWspCalls, c.wspCalls);
        EXPECT_EQ(Prompt(), c.prompt);
        // Out of keyboard mode, whatever the case left open, and the focus back in the view.
        while (QWidget* popup = QApplication::activePopupWidget()) {
            QTest::keyClick(popup, Qt::Key_Escape);
            QApplication::processEvents();
        }
        if (bar->activeAction())
            Press(program, Key::Esc);
        EXPECT_EQ(bar->activeAction(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), AfxWidgetOf(program.View()));
    }
}

TEST_F(MenuKeyboard, AKeyboardHighlightIsDrawnOnTheBar)
{
    QAction* file = BarItem("&File");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(HighlightPixels(bar, file), 0);
    Press(program, Key::F10);
    EXPECT_GT(HighlightPixels(bar, file), 0) << "F10 highlights the first item visibly";
    Press(program, Key::Right);
    EXPECT_EQ(HighlightPixels(bar, file), 0);
    EXPECT_GT(HighlightPixels(bar, BarItem("&Edit")), 0);
    Press(program, Key::Esc);
    EXPECT_EQ(HighlightPixels(bar, BarItem("&Edit")), 0);
}

struct PromptCase {
    const char* menu;
    const char* item;
    const char* prompt;
};

const std::vector<PromptCase> kDisabledItems{
    {"&Edit", "&Undo\tCtrl+Z", "Undo the last action"},
    {"&Edit", "Cu&t\tCtrl+X", "Cut the selection and put it on the Clipboard"},
    {"&Edit", "&Copy\tCtrl+C", "Copy the selection and put it on the Clipboard"},
    {"&Edit", "&Paste\tCtrl+V", "Insert Clipboard contents"},
    {"&File", "Recent File", "Open this document"},
};

QAction* MenuItem(QMenu* menu, const char* text)
{
    for (QAction* action : menu->actions())
        if (action->text() == QString::fromUtf8(text))
            return action;
    return nullptr;
}

TEST_F(MenuKeyboard, DisabledItemsShowTheirPromptsWhenThePointerRestsOnThem)
{
    for (const PromptCase& c : kDisabledItems) {
        SCOPED_TRACE(c.item);
        QAction* title = BarItem(c.menu);
        ASSERT_NE(title, nullptr);
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(title).center());
        QMenu* menu = title->menu();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QAction* item = MenuItem(menu, c.item);
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->isEnabled());
        QTest::mouseMove(menu, menu->actionGeometry(item).center());
        QApplication::processEvents();
        EXPECT_EQ(menu->activeAction(), item);
        EXPECT_EQ(Prompt(), c.prompt);
        // Chosen, it does nothing: the menu stays open and no command is sent.
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
        EXPECT_TRUE(menu->isVisible());
        menu->close();
        QApplication::processEvents();
    }
    EXPECT_EQ(program.doc->m_nWspCalls, 0);
}

TEST_F(MenuKeyboard, DisabledItemsAreReachedByTheKeyboardWithTheirPrompts)
{
    // The Edit menu from the keyboard: Undo first, then past the separator to Cut, Copy and Paste.
    Press(program, Key::F10);
    Press(program, Key::Right);
    Press(program, Key::Down);
    ASSERT_EQ(OpenMenu(), "&Edit");
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    for (std::size_t i = 0; i < 4; ++i) {
        const PromptCase& c = kDisabledItems[i];
        SCOPED_TRACE(c.item);
        EXPECT_EQ(Text(menu->activeAction()), c.item);
        EXPECT_EQ(Prompt(), c.prompt);
        Press(program, Key::Enter);
        EXPECT_EQ(OpenMenu(), "&Edit") << "a disabled item does nothing when chosen";
        Press(program, Key::Down);
    }
    // In the File menu, Up from Exit passes the separator to the placeholder.
    Press(program, Key::Left);
    ASSERT_EQ(OpenMenu(), "&File");
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QTest::keyClick(menu, Qt::Key_Up);
    QTest::keyClick(menu, Qt::Key_Up);
    QApplication::processEvents();
    EXPECT_EQ(Text(menu->activeAction()), "Recent File");
    EXPECT_EQ(Prompt(), "Open this document");
}

TEST_F(MenuKeyboard, TheCommandItemIsNoLongerHighlightedOnceItHasSentItsCommand)
{
    QAction* wsp = BarItem("&Wspólczynniki");
    ASSERT_NE(wsp, nullptr);
    const std::vector<std::pair<const char*, std::function<void()>>> ways{
        {"clicked", [&] { QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(wsp).center()); }},
        {"Alt+W", [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::AltModifier); }},
        {"F10 and Enter",
         [&] {
             for (Qt::Key key : {Key::F10, Key::Right, Key::Right, Key::Right, Key::Enter})
                 Press(program, key);
         }},
    };
    for (const auto& [name, send] : ways) {
        SCOPED_TRACE(name);
        program.doc->m_nWspCalls = 0;
        QAction* activeDuring = wsp;
        int pixelsDuring = -1;
        std::string promptDuring;
        // While the command runs (the program's dialog would be open), the item is not highlighted.
        program.doc->m_onWsp = [&] {
            activeDuring = bar->activeAction();
            pixelsDuring = HighlightPixels(bar, wsp);
            promptDuring = Prompt();
        };
        send();
        QApplication::processEvents();
        program.doc->m_onWsp = nullptr;
        EXPECT_EQ(program.doc->m_nWspCalls, 1);
        EXPECT_EQ(activeDuring, nullptr);
        EXPECT_EQ(pixelsDuring, 0);
        EXPECT_EQ(promptDuring, "Ready");
        EXPECT_EQ(bar->activeAction(), nullptr);
    }
}

}  // namespace
