/*
 * Compares the native menu bar, shortcuts, title and icon of a started frame with the menu
 * resource and with expected lists, then checks that commands reach their handlers. Most tests
 * emit the Qt signal that a menu or key would cause instead of opening or pressing anything; one
 * sends a real key to an active window. Handlers leave their trace in the shared log, which the
 * fixture empties after start-up.
 */
#include <map>
#include <set>
#include <string>

#include <QAction>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTest>

#include <gtest/gtest.h>

#include "CoreFixtures.h"
#include "AfxRes.h"
#include "ResourceLookup.h"
#include "FrameMenus.h"
#include "TestResources.h"
#include "WidgetOf.h"

namespace {

class FrameMenus : public testing::Test {
protected:
    void SetUp() override
    {
        m_pFrame = StartNewDocument(m_app);
        ASSERT_NE(m_pFrame, nullptr);
        m_pWindow = native::MainWindowOf(m_pFrame);
        ASSERT_NE(m_pWindow, nullptr);
        // The log is shared by all tests, so entries from earlier ones have to go before a test
        // compares the whole list.
        HandledLog().clear();
    }

    // Finds a drop-down by the title as written in the resource, ampersand included. The result is
    // null when no title matches, and also for a bar item without a drop-down such as "&Go", so
    // callers assert on it.
    QMenu* Menu(const char* pszTitle) const
    {
        for (QAction* pAction : m_pWindow->menuBar()->actions()) {
            if (pAction->text() == QString::fromUtf8(pszTitle))
                return pAction->menu();
        }
        return nullptr;
    }

    TempConfigHome m_config;
    MessageRecorder m_messages;
    CTestApp m_app;
    CFrameWnd* m_pFrame = nullptr;
    QMainWindow* m_pWindow = nullptr;
};

// Separators have no text of their own to compare, so they are written as "-", the same mark that
// the expected side uses.
std::string Text(const QAction* pAction)
{
    return pAction->isSeparator() ? std::string("-") : pAction->text().toStdString();
}

// Walks the resource and the Qt actions in step, the bar first and then one level of children. The
// sizes are asserted before each loop because the loops index both lists with the same number.
TEST_F(FrameMenus, TheMenuBarFollowsTheFramesMenu)
{
    const MenuResource* pMenu = AfxFindMenu(testres::IDR_TESTFRAME);
    ASSERT_NE(pMenu, nullptr);
    const QList<QAction*> bar = m_pWindow->menuBar()->actions();
    ASSERT_EQ(static_cast<std::size_t>(bar.size()), pMenu->bar.size());
    for (std::size_t i = 0; i < pMenu->bar.size(); ++i) {
        const MenuItemResource& item = pMenu->bar[i];
        QAction* pAction = bar[static_cast<qsizetype>(i)];
        EXPECT_EQ(Text(pAction), std::string(item.text));
        EXPECT_EQ(pAction->menu() != nullptr, item.kind == MenuItemKind::Popup);
        if (item.kind != MenuItemKind::Popup)
            continue;
        const QList<QAction*> items = pAction->menu()->actions();
        ASSERT_EQ(static_cast<std::size_t>(items.size()), item.childCount);
        for (std::size_t j = 0; j < item.childCount; ++j) {
            const MenuItemResource& child = item.children[j];
            EXPECT_EQ(Text(items[static_cast<qsizetype>(j)]),
                      child.kind == MenuItemKind::Separator ? "-" : std::string(child.text));
        }
    }
    // The walk above would also pass if the resource itself changed, so the bar is checked against
    // fixed titles too.
    const std::vector<std::string> expectedBar = {"&Sheet", "&Edit", "&View", "&Go", "&Help"};
    std::vector<std::string> actualBar;
    for (QAction* pAction : bar)
        actualBar.push_back(Text(pAction));
    EXPECT_EQ(actualBar, expectedBar);
    // The Go command sits on the bar itself, with no drop-down.
    EXPECT_EQ(bar[3]->menu(), nullptr);
    EXPECT_EQ(bar[3]->property(kCommandIdProperty).toUInt(), testres::ID_TEST_GO);
}

TEST_F(FrameMenus, ItemsShowTheCommandStateWhenTheirMenuOpens)
{
    QMenu* pEdit = Menu("&Edit");
    QMenu* pFile = Menu("&Sheet");
    ASSERT_NE(pEdit, nullptr);
    ASSERT_NE(pFile, nullptr);
    // Qt emits this signal just before a menu opens, and the items are brought up to date in
    // answer to it. Emitting it by hand gives the same result without a popup on the screen.
    emit pEdit->aboutToShow();
    emit pFile->aboutToShow();
    std::map<std::string, bool> enabled;
    for (QMenu* pMenu : {pEdit, pFile}) {
        for (QAction* pAction : pMenu->actions()) {
            // Hidden items are left out, so the map holds what a user would see. Comparing whole
            // maps makes an extra item fail as well as a missing one.
            if (!pAction->isSeparator() && pAction->isVisible())
                enabled[pAction->text().toStdString()] = pAction->isEnabled();
        }
    }
    const std::map<std::string, bool> expected = {
        {"&Undo\tCtrl+Z", false},
        {"Cu&t\tCtrl+X", false},
        {"&Copy\tCtrl+C", false},
        {"&Paste\tCtrl+V", false},
        {"&New sheet\tCtrl+N", true},
        {"&Open sheet...\tCtrl+O", true},
        {"&Save sheet\tCtrl+S", true},
        {"Save sheet &as...", true},
        {"&Print sheet...\tCtrl+P", false},
        {"Pre&view", false},
        {"Printer se&tup...", false},
        {"No recent sheets", false},
        {"&Quit", true},
    };
    EXPECT_EQ(enabled, expected);
}

TEST_F(FrameMenus, ItemsCarryTheirPromptAsStatusTip)
{
    QMenu* pFile = Menu("&Sheet");
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(pFile->actions()[0]->statusTip().toStdString(), "Start a new sheet");
    // The command on the bar itself has to carry a prompt too, not only the items inside a
    // drop-down.
    QAction* pGo = m_pWindow->menuBar()->actions()[3];
    EXPECT_EQ(pGo->statusTip().toStdString(), "Run the test command");
}

TEST_F(FrameMenus, AcceleratorsBindTheKeysOfTheFramesTable)
{
    // A multimap keeps a key that is bound twice as two entries, so a duplicate fails the
    // comparison instead of being swallowed.
    std::multimap<std::string, UINT> bindings;
    for (QShortcut* pShortcut : m_pWindow->findChildren<QShortcut*>())
        if (pShortcut->property(kCommandIdProperty).isValid())
            bindings.emplace(pShortcut->key().toString().toStdString(),
                             pShortcut->property(kCommandIdProperty).toUInt());
    const std::multimap<std::string, UINT> expected = {
        {"Ctrl+N", ID_FILE_NEW},    {"Ctrl+O", ID_FILE_OPEN},   {"Ctrl+S", ID_FILE_SAVE},
        {"Ctrl+P", ID_FILE_PRINT},  {"Ctrl+Z", ID_EDIT_UNDO},   {"Ctrl+X", ID_EDIT_CUT},
        {"Ctrl+C", ID_EDIT_COPY},   {"Ctrl+V", ID_EDIT_PASTE},  {"Alt+Backspace", ID_EDIT_UNDO},
        {"Shift+Del", ID_EDIT_CUT}, {"Ctrl+Ins", ID_EDIT_COPY}, {"Shift+Ins", ID_EDIT_PASTE},
        {"F6", ID_NEXT_PANE},       {"Shift+F6", ID_PREV_PANE},
    };
    EXPECT_EQ(bindings, expected);
}

// Ctrl+C has no handler in the test classes, so its shortcut must leave both the log and the
// document count alone. Ctrl+N then shows that the same path does reach a handler, and that the
// document object is reused.
TEST_F(FrameMenus, AnAcceleratorWithoutHandlerDoesNothingAndOneWithAHandlerRuns)
{
    QShortcut* pCopy = nullptr;
    QShortcut* pNew = nullptr;
    for (QShortcut* pShortcut : m_pWindow->findChildren<QShortcut*>()) {
        if (pShortcut->key() == QKeySequence(QStringLiteral("Ctrl+C")))
            pCopy = pShortcut;
        if (pShortcut->key() == QKeySequence(QStringLiteral("Ctrl+N")))
            pNew = pShortcut;
    }
    ASSERT_NE(pCopy, nullptr);
    ASSERT_NE(pNew, nullptr);
    CDocument* pDoc = m_pFrame->GetActiveDocument();
    const int nNewBefore = CTestDoc::s_nNewDocument;
    emit pCopy->activated();
    EXPECT_TRUE(HandledLog().empty());
    EXPECT_EQ(CTestDoc::s_nNewDocument, nNewBefore);
    emit pNew->activated();
    EXPECT_EQ(CTestDoc::s_nNewDocument, nNewBefore + 1);
    EXPECT_EQ(m_pFrame->GetActiveDocument(), pDoc);
}

TEST_F(FrameMenus, AltGSendsTheBarsOwnCommandFromTheMenuBar)
{
    m_pFrame->ShowWindow(SW_SHOW);
    m_pWindow->activateWindow();
    // Key presses find their shortcuts only in an active window, so the test stops here if
    // activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_pWindow));
    QTest::keyClick(m_pWindow, Qt::Key_G, Qt::AltModifier);
    QCoreApplication::processEvents();
    // The entry begins with "doc", so the command sent from the menu bar was routed on to the
    // document.
    EXPECT_EQ(HandledLog(), std::vector<std::string>{"doc:" + std::to_string(testres::ID_TEST_GO)});
    m_pFrame->ShowWindow(SW_HIDE);
}

TEST_F(FrameMenus, TitleIconAndPlaceholder)
{
    EXPECT_EQ(m_pWindow->windowTitle().toStdString(), "Untitled - Testbed");
    const QIcon icon = m_pWindow->windowIcon();
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
    // The placeholder is looked up by its object name, so the search does not depend on its text,
    // which is checked separately. It has to be visible yet disabled, as there is no recent file
    // to open.
    QAction* pPlaceholder = m_pWindow->findChild<QAction*>(QLatin1String(kRecentFilePlaceholderName));
    ASSERT_NE(pPlaceholder, nullptr);
    EXPECT_EQ(pPlaceholder->text().toStdString(), "No recent sheets");
    EXPECT_TRUE(pPlaceholder->isVisible());
    EXPECT_FALSE(pPlaceholder->isEnabled());
}

TEST_F(FrameMenus, BarCommandItemsAreUpdatedWhenIdle)
{
    QAction* pGo = m_pWindow->menuBar()->actions()[3];
    // Disabled by hand so that only an update can enable it again. An item without a drop-down has
    // no menu that opens, so idle time is when its state is refreshed.
    pGo->setEnabled(false);
    // Running a loop that waits lets it block, which is when the program counts as idle.
    QEventLoop loop;
    // The loop has nothing to do for most of the 20 milliseconds, so it blocks at least once
    // before it quits.
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(pGo->isEnabled());
}

}  // namespace
