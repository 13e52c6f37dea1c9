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
// Mnemonics of the bar's items: the command item "&Go" and the drop-downs "&Sheet" and "&Edit".
constexpr Qt::Key G = Qt::Key_G;
constexpr Qt::Key S = Qt::Key_S;
constexpr Qt::Key E = Qt::Key_E;
}  // namespace Key

QMainWindow* MainOf(TestProgram& program)
{
    return native::MainWindowOf(program.frame.get());
}

// Keys go where the keyboard's would: to an open drop-down, else to the widget with the focus.
void Press(TestProgram& program, Qt::Key key)
{
    // An open popup receives the keys although the focus widget stays the same, so it has to be
    // asked for first.
    QWidget* target = QApplication::activePopupWidget();
    if (!target)
        target = QApplication::focusWidget();
    // With neither a popup nor a focus widget the key still needs a receiver, and the main window
    // serves as one.
    if (!target)
        target = MainOf(program);
    // A tap is a press and a release with no other key event between them. The modifier is set on
    // the press and gone on the release.
    if (key == Qt::Key_Alt) {
        QTest::keyPress(target, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(target, Qt::Key_Alt, Qt::NoModifier);
    } else {
        QTest::keyClick(target, key);
    }
    // Whatever the key has queued is handled here, so a caller can read the highlight, the menu
    // and the prompt straight after the call.
    QApplication::processEvents();
}

// The dash stands for no action, which lets the tables compare plain strings and makes a failure
// print item texts instead of addresses.
std::string Text(const QAction* action)
{
    return action ? action->text().toStdString() : std::string("-");
}

std::string OpenMenu()
{
    // The cast gives null both without a popup and for a popup that is not a QMenu, so both read
    // as a dash.
    const auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return menu ? menu->title().toStdString() : std::string("-");
}

// Pixels of the highlight colour inside the item's place on the bar, as drawn now.
int HighlightPixels(QMenuBar* bar, QAction* item)
{
    // grab() paints the widget afresh into a picture, so the count does not depend on the screen
    // having been repainted since the last key.
    const QImage image = bar->grab(bar->actionGeometry(item)).toImage();
    // Pixels must match the colour exactly, so the item's text and blended edges are not counted.
    // The tests therefore ask for zero or more than zero, not for a certain number.
    const QRgb highlight = bar->palette().color(QPalette::Highlight).rgb();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == highlight ? 1 : 0;
    return count;
}

class MenuKeyboard : public ::testing::Test {
protected:
    // The window has to be active before the view can hold the application's focus, which Press
    // relies on. When an ASSERT fails here, gtest skips the test's body but still runs TearDown.
    void SetUp() override
    {
        ASSERT_TRUE(program.created);
        QMainWindow* window = MainOf(program);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        native::WidgetOf(program.View())->setFocus();
        bar = window->menuBar();
    }
    void TearDown() override
    {
        // Closing one popup can uncover another below it, so this repeats until none is left. It
        // does not use bar, which is still null if SetUp stopped early.
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }

    // The text must match in full, with its & mark, as in "&Sheet". The result is nullptr when the
    // bar has no such item.
    QAction* BarItem(const char* text) const
    {
        for (QAction* action : bar->actions())
            if (action->text() == QString::fromUtf8(text))
                return action;
        return nullptr;
    }
    // The prompts appear in pane 0 of the frame's status bar, so that is what the tests read.
    std::string Prompt() { return std::string(program.frame->m_wndStatusBar.GetPaneText(0)); }

    // gtest builds a new fixture for each test, so each one starts with a program of its own. The
    // bar belongs to that program's window and is not deleted here.
    TestProgram program;
    QMenuBar* bar = nullptr;
};

// One row of the table: the keys pressed in order, and the state expected after the last of them.
struct KeyCase {
    const char* name;
    std::vector<Qt::Key> keys;
    const char* active;  // the highlighted bar item, "-" for none
    const char* menu;    // the open drop-down, "-" for none
    int goCalls;
    // With a drop-down open this is the prompt of the item highlighted inside it, not that of the
    // bar's item.
    const char* prompt;
};

// The cases share one program, so each must end as it began, with no highlight and the focus in
// the view. The bar's order can be read from the table: Right three times from "&Sheet" reaches
// "&Go", and a fourth reaches "&Help". Left from "&Sheet" wraps to "&Help", so Left twice also
// reaches "&Go", where Down sends the command as Enter does.
TEST_F(MenuKeyboard, KeysWalkTheBarOpenItsMenusAndSendItsCommand)
{
    const char* go = "&Go";
    const char* goPrompt = "Run the test command";
    const std::vector<KeyCase> cases{
        {"F10", {Key::F10}, "&Sheet", "-", 0, "Idle"},
        {"Alt tapped", {Key::Alt}, "&Sheet", "-", 0, "Idle"},
        {"Right", {Key::F10, Key::Right}, "&Edit", "-", 0, "Idle"},
        {"Left wraps", {Key::Alt, Key::Left}, "&Help", "-", 0, "Idle"},
        {"to the command item", {Key::F10, Key::Right, Key::Right, Key::Right}, go, "-", 0, goPrompt},
        {"past the command item", {Key::F10, Key::Right, Key::Right, Key::Right, Key::Right}, "&Help", "-", 0, "Idle"},
        {"Down opens", {Key::F10, Key::Down}, "&Sheet", "&Sheet", 0, "Start a new sheet"},
        {"Enter opens", {Key::F10, Key::Right, Key::Enter}, "&Edit", "&Edit", 0, "Take the last step back"},
        {"Right in an open menu", {Key::F10, Key::Down, Key::Right}, "&Edit", "&Edit", 0, "Take the last step back"},
        {"Esc closes the menu only", {Key::F10, Key::Down, Key::Esc}, "&Sheet", "-", 0, "Idle"},
        {"Enter on the command item", {Key::F10, Key::Right, Key::Right, Key::Right, Key::Enter}, "-", "-", 1, "Idle"},
        {"Down on the command item", {Key::Alt, Key::Left, Key::Left, Key::Down}, "-", "-", 1, "Idle"},
        {"Esc leaves", {Key::F10, Key::Right, Key::Esc}, "-", "-", 0, "Idle"},
        {"a second F10 leaves", {Key::F10, Key::F10}, "-", "-", 0, "Idle"},
        {"a second Alt leaves", {Key::Alt, Key::Alt}, "-", "-", 0, "Idle"},
        {"F10, the command item's letter", {Key::F10, Key::G}, "-", "-", 1, "Idle"},
        {"Alt, the command item's letter", {Key::Alt, Key::G}, "-", "-", 1, "Idle"},
        {"the command item's letter from another item", {Key::F10, Key::Right, Key::G}, "-", "-", 1, "Idle"},
        {"a menu's letter opens it", {Key::F10, Key::E}, "&Edit", "&Edit", 0, "Take the last step back"},
        {"the first menu's letter on it", {Key::Alt, Key::S}, "&Sheet", "&Sheet", 0, "Start a new sheet"},
        {"a menu's letter from the command item", {Key::F10, Key::Left, Key::Left, Key::E}, "&Edit", "&Edit", 0,
         "Take the last step back"},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The count starts again for each case, so goCalls says how often this case alone sent the
        // command.
        program.doc->m_nGoCalls = 0;
        for (Qt::Key key : c.keys)
            Press(program, key);
        EXPECT_EQ(Text(bar->activeAction()), c.active);
        EXPECT_EQ(OpenMenu(), c.menu);
        EXPECT_EQ(program.doc->m_nGoCalls, c.goCalls);
        EXPECT_EQ(Prompt(), c.prompt);
        // Out of keyboard mode, whatever the case left open, and the focus back in the view.
        while (QWidget* popup = QApplication::activePopupWidget()) {
            // Esc goes to the popup directly, and the loop asks again afterwards because another
            // one may still be open.
            QTest::keyClick(popup, Qt::Key_Escape);
            QApplication::processEvents();
        }
        // Esc in a drop-down closes the menu but leaves the bar's item highlighted, so a second
        // Esc is needed. Without a highlight it is left out, as the key would then go to the view.
        if (bar->activeAction())
            Press(program, Key::Esc);
        // Checked within the loop, so a case that leaves the keyboard mode on is named itself,
        // instead of upsetting the one after it.
        EXPECT_EQ(bar->activeAction(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), native::WidgetOf(program.View()));
    }
}

// An item can be the active action without being painted as such, so this test looks at the pixels
// of the bar and not at activeAction().
TEST_F(MenuKeyboard, AKeyboardHighlightIsDrawnOnTheBar)
{
    QAction* file = BarItem("&Sheet");
    ASSERT_NE(file, nullptr);
    // Without this zero at the start, the later counts could come from something else that is
    // drawn in the highlight colour.
    EXPECT_EQ(HighlightPixels(bar, file), 0);
    Press(program, Key::F10);
    EXPECT_GT(HighlightPixels(bar, file), 0) << "F10 highlights the first item visibly";
    Press(program, Key::Right);
    EXPECT_EQ(HighlightPixels(bar, file), 0);
    EXPECT_GT(HighlightPixels(bar, BarItem("&Edit")), 0);
    Press(program, Key::Esc);
    EXPECT_EQ(HighlightPixels(bar, BarItem("&Edit")), 0);
}

// An item named by the bar item that opens its menu and by its own full text, with the prompt it
// should show.
struct PromptCase {
    const char* menu;
    const char* item;
    const char* prompt;
};

// The first four rows are the Edit menu's items in their order from top to bottom. The keyboard
// test walks them by index, 0 to 3, so a new row belongs after them.
const std::vector<PromptCase> kDisabledItems{
    {"&Edit", "&Undo\tCtrl+Z", "Take the last step back"},   {"&Edit", "Cu&t\tCtrl+X", "Cut the marked cells"},
    {"&Edit", "&Copy\tCtrl+C", "Copy the marked cells"},     {"&Edit", "&Paste\tCtrl+V", "Paste cells"},
    {"&Sheet", "No recent sheets", "Open this sheet again"},
};

// The text compared includes the tab and the accelerator, as in "&Undo\tCtrl+Z". The result is
// nullptr when the menu has no such item.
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
        // The menu is opened by a click in the middle of its title, so the bar's own handling of
        // the mouse is part of the test.
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(title).center());
        QMenu* menu = title->menu();
        // The menu must be on the screen before the pointer is moved to an item inside it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QAction* item = MenuItem(menu, c.item);
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->isEnabled());
        // The pointer only moves here, without a press, and that must be enough to highlight the
        // disabled item and show its prompt.
        QTest::mouseMove(menu, menu->actionGeometry(item).center());
        QApplication::processEvents();
        EXPECT_EQ(menu->activeAction(), item);
        EXPECT_EQ(Prompt(), c.prompt);
        // Chosen, it does nothing: the menu stays open and no command is sent.
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
        EXPECT_TRUE(menu->isVisible());
        // The next row clicks a title on the bar again, often the same one, and that click must
        // open the menu and not close one still open.
        menu->close();
        QApplication::processEvents();
    }
    EXPECT_EQ(program.doc->m_nGoCalls, 0);
}

TEST_F(MenuKeyboard, DisabledItemsAreReachedByTheKeyboardWithTheirPrompts)
{
    // The Edit menu from the keyboard: Undo first, then past the separator to Cut, Copy and Paste.
    Press(program, Key::F10);
    Press(program, Key::Right);
    Press(program, Key::Down);
    ASSERT_EQ(OpenMenu(), "&Edit");
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // Opening the menu with Down has already highlighted Undo, so each round checks first and
    // moves on last. The Down after Paste lands on an item that is not checked, as the next step
    // leaves the menu.
    for (std::size_t i = 0; i < 4; ++i) {
        const PromptCase& c = kDisabledItems[i];
        SCOPED_TRACE(c.item);
        EXPECT_EQ(Text(menu->activeAction()), c.item);
        EXPECT_EQ(Prompt(), c.prompt);
        // Enter must leave the menu open, because the Down that follows goes to the open popup and
        // would otherwise miss it.
        Press(program, Key::Enter);
        EXPECT_EQ(OpenMenu(), "&Edit") << "a disabled item does nothing when chosen";
        Press(program, Key::Down);
    }
    // In the Sheet menu, Up from Quit passes the separator to the placeholder.
    Press(program, Key::Left);
    ASSERT_EQ(OpenMenu(), "&Sheet");
    // Left has replaced the Edit menu by another one, so the pointer has to be fetched again.
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // The menu opens with its first item highlighted. The first Up wraps round to Quit at the end,
    // and the second goes from there to the placeholder.
    QTest::keyClick(menu, Qt::Key_Up);
    QTest::keyClick(menu, Qt::Key_Up);
    QApplication::processEvents();
    EXPECT_EQ(Text(menu->activeAction()), "No recent sheets");
    EXPECT_EQ(Prompt(), "Open this sheet again");
}

// The item is looked at twice for each way of choosing it: from inside the command, through the
// document's m_onGo, and again after the command has returned.
TEST_F(MenuKeyboard, TheCommandItemIsNoLongerHighlightedOnceItHasSentItsCommand)
{
    QAction* go = BarItem("&Go");
    ASSERT_NE(go, nullptr);
    const std::vector<std::pair<const char*, std::function<void()>>> ways{
        {"clicked", [&] { QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(go).center()); }},
        {"Alt+G", [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier); }},
        {"F10 and Enter",
         [&] {
             // The walk goes from "&Sheet" by way of "&Edit" and one more item to "&Go", where
             // Enter sends the command.
             for (Qt::Key key : {Key::F10, Key::Right, Key::Right, Key::Right, Key::Enter})
                 Press(program, key);
         }},
    };
    for (const auto& [name, send] : ways) {
        SCOPED_TRACE(name);
        program.doc->m_nGoCalls = 0;
        // These starting values are all wrong on purpose: the item itself, -1 and an empty prompt.
        // If the command never ran, the checks below would fail instead of passing on untouched
        // variables.
        QAction* activeDuring = go;
        int pixelsDuring = -1;
        std::string promptDuring;
        // While the command runs (the program's dialog would be open), the item is not highlighted.
        program.doc->m_onGo = [&] {
            activeDuring = bar->activeAction();
            pixelsDuring = HighlightPixels(bar, go);
            promptDuring = Prompt();
        };
        send();
        QApplication::processEvents();
        // The callback refers to variables of this round of the loop, so it must be gone before
        // they are.
        program.doc->m_onGo = nullptr;
        EXPECT_EQ(program.doc->m_nGoCalls, 1);
        EXPECT_EQ(activeDuring, nullptr);
        EXPECT_EQ(pixelsDuring, 0);
        EXPECT_EQ(promptDuring, "Idle");
        EXPECT_EQ(bar->activeAction(), nullptr);
    }
}

}  // namespace
