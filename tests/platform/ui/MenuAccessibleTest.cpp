// What a screen reader is told of the frame's menu items: the text without its mnemonic marks and
// accelerator hint as the name, the hint as the key binding, the prompt as the description.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <string>

#include "AfxRes.h"
#include "ActionCmdUI.h"
#include "MenuItemAccessible.h"
#include "TestFrame.h"
#include "WidgetOf.h"

namespace {

// The text is split at its tab: the name comes before it, the hint after it. In the name a single
// & disappears and a doubled one becomes one, so "R&&D && more" gives "R&D & more". A lone & at
// the end disappears too, and a text that begins with a tab has an empty name.
TEST(MenuItemText, SplitsIntoTheNameAndTheAcceleratorHint)
{
    const struct {
        const char* text;
        const char* name;
        const char* hint;
    } cases[] = {
        {"&New sheet\tCtrl+N", "New sheet", "Ctrl+N"},
        {"Save sheet &as...", "Save sheet as...", ""},
        {"Cu&t\tShift+Del", "Cut", "Shift+Del"},
        {"R&&D && more", "R&D & more", ""},
        {"&1 C:\\a&&b.sin", "1 C:\\a&b.sin", ""},
        {"Trailing&", "Trailing", ""},
        {"\tF6", "", "F6"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(accessibility::MenuItemName(QString::fromUtf8(c.text)).toStdString(), c.name) << c.text;
        EXPECT_EQ(accessibility::MenuItemAcceleratorHint(QString::fromUtf8(c.text)).toStdString(), c.hint) << c.text;
    }
}

// Searches every descendant of the bar, because the items belong to the drop-downs and not to the
// bar itself. An action without the property reads as 0, so nID must not be 0. The result is
// nullptr when no item carries the command.
QAction* CommandAction(QMainWindow* pWindow, UINT nID)
{
    for (QAction* pAction : pWindow->menuBar()->findChildren<QAction*>())
        if (pAction->property(kCommandIdProperty).toUInt() == nID)
            return pAction;
    return nullptr;
}

TEST(MenuAccessible, ItemsGiveTheirNameKeyBindingAndPromptApartAndHangBelowTheirMenus)
{
    TestProgram program;
    ASSERT_TRUE(program.created);
    QMainWindow* pWindow = native::MainWindowOf(program.frame.get());
    const struct {
        UINT nID;
        const char* name;
        const char* bindings;  // mnemonic; path; accelerator
    } cases[] = {
        {ID_FILE_NEW, "New sheet", "Alt+N;;Ctrl+N"},
        {ID_FILE_SAVE_AS, "Save sheet as...", "Alt+A;;"},
        {ID_EDIT_CUT, "Cut", "Alt+T;;Ctrl+X"},
    };
    for (const auto& c : cases) {
        QAction* pAction = CommandAction(pWindow, c.nID);
        ASSERT_NE(pAction, nullptr) << c.name;
        QAccessibleInterface* pItem = QAccessible::queryAccessibleInterface(pAction);
        ASSERT_NE(pItem, nullptr);
        EXPECT_EQ(pItem->role(), QAccessible::MenuItem);
        EXPECT_EQ(pItem->text(QAccessible::Name).toStdString(), c.name);
        EXPECT_EQ(pItem->text(QAccessible::Description), pAction->statusTip());
        QAccessibleActionInterface* pActions = pItem->actionInterface();
        ASSERT_NE(pActions, nullptr);
        ASSERT_EQ(pActions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        // A missing part still keeps its place in the list, so "Alt+A;;" is a mnemonic with an
        // empty path and an empty accelerator.
        EXPECT_EQ(pActions->keyBindingsForAction(QAccessibleActionInterface::pressAction()).join(u';').toStdString(),
                  c.bindings);
        // The item hangs below its drop-down, which hangs below the item on the bar that opens it.
        QAccessibleInterface* pMenu = pItem->parent();
        ASSERT_NE(pMenu, nullptr);
        EXPECT_EQ(pMenu->object(), pAction->parent());
        // An interface that is not a child has index -1, so this checks the link downwards as well
        // as the one upwards.
        EXPECT_GE(pMenu->indexOfChild(pItem), 0);
        QAccessibleInterface* pOpener = pMenu->parent();
        ASSERT_NE(pOpener, nullptr);
        // The bar's item has its drop-down as its first child, although the two are separate
        // objects.
        EXPECT_EQ(pOpener->child(0), pMenu);
        EXPECT_EQ(pOpener->parent()->object(), pWindow->menuBar());
    }
}

}  // namespace
