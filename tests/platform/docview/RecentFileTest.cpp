/*
 * Opens files through a test application and compares the recent-file list from three sides: what
 * the application reports, what the frame's menu shows and what the INI file under a temporary
 * configuration folder holds. Each test sets the registry key before it starts a document or loads
 * settings, since the key is part of the INI file's path. Opening a file changes the list in
 * memory and the saved file in one step, and idle processing then carries the list into the menu.
 * Tests of persistence build another application object under the same key and let it read the
 * file back.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <QAction>
#include <QMainWindow>

#include <gtest/gtest.h>

#include "CoreFixtures.h"
#include "AfxRes.h"
#include "FrameMenus.h"
#include "WidgetOf.h"

namespace {

// The list holds four entries and the fixture makes five files, so opening them all must push one
// out.
class RecentFiles : public testing::Test {
protected:
    void SetUp() override
    {
        // Numbering starts at 1 while the vector starts at 0: m_files[1] is plot2.sin.
        for (int i = 1; i <= 5; ++i) {
            m_files.push_back(m_dir.File("plot" + std::to_string(i) + ".sin"));
            WriteFile(m_files.back(), "");
        }
    }

    // The files the entries name, in menu order, each checked to show "&N" and a short label
    // ending in the file's name while its tool tip names it in full.
    std::vector<std::string> MenuEntries(CFrameWnd* pFrame) const
    {
        // The frame brings the entries up to date when it is idle, as it is before a menu opens.
        pFrame->OnIdleUpdateCmdUI();
        // Its size doubles as the count of entries already seen, which gives the digit the next
        // label must carry.
        std::vector<std::string> entries;
        QMainWindow* pWindow = native::MainWindowOf(pFrame);
        for (QAction* pAction : pWindow->findChildren<QAction*>(QLatin1String(kRecentFileEntryName))) {
            const QString path = pAction->toolTip();
            // The first action found must start with "&1 ", the second with "&2 ". This also fails
            // if the actions are found in another order than their labels number them.
            const QString prefix = QStringLiteral("&%1 ").arg(entries.size() + 1);
            EXPECT_TRUE(pAction->text().startsWith(prefix)) << pAction->text().toStdString();
            // Section -1 is the part after the last slash, so for a path ending in "/plot3.sin"
            // the label must end the same way. Shortening may take folders away but not the file's
            // name.
            EXPECT_TRUE(pAction->text().endsWith(QLatin1Char('/') + path.section(QLatin1Char('/'), -1)))
                << pAction->text().toStdString();
            // The prefix does not count towards the limit: "&1 " takes three characters, so the
            // whole text may have 33.
            EXPECT_LE(pAction->text().size() - prefix.size(), 30) << pAction->text().toStdString();
            entries.push_back(path.toStdString());
        }
        return entries;
    }

    // The application is a local of each test body, so this folder is in place before the
    // application works out its profile path and is still there when it is destroyed.
    TempConfigHome m_config;
    TempDir m_dir;
    // Stands in for the message boxes: it collects their texts and gives m_nAnswer as the user's
    // answer.
    MessageRecorder m_messages;
    std::vector<std::string> m_files;
};

TEST_F(RecentFiles, KeepsTheFourMostRecentFirstAndSavesThemAtOnce)
{
    CTestApp app;
    app.SetRegistryKey("Local AppWizard-Generated Applications");
    CFrameWnd* pFrame = StartNewDocument(app);
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(MenuEntries(pFrame).empty());

    for (const std::string& file : m_files)
        ASSERT_NE(app.OpenDocumentFile(file.c_str()), nullptr);
    // Five openings into four places: plot1, the oldest, falls out and plot5 stands first.
    const std::vector<std::string> expected = {m_files[4], m_files[3], m_files[2], m_files[1]};
    EXPECT_EQ(app.GetRecentFileList(), expected);

    const std::string ini = m_config.Path() + "/Local AppWizard-Generated Applications/Testbed.ini";
    EXPECT_EQ(app.GetProfilePath(), ini);
    // The application is still alive here, so the file can only come from a save made while
    // opening, not from one at exit.
    ASSERT_TRUE(FileExists(ini));
    EXPECT_NE(ReadFile(ini).find(m_files[4]), std::string::npos);
    EXPECT_EQ(ReadFile(ini).find(m_files[0]), std::string::npos);

    // Opening a listed file again moves it to the top.
    ASSERT_NE(app.OpenDocumentFile(m_files[2].c_str()), nullptr);
    // From 5, 4, 3, 2 the reopened plot3 moves to the front and the rest keep their order, giving
    // 3, 5, 4, 2. The old place is given up, so there is no duplicate and nothing falls out.
    const std::vector<std::string> reordered = {m_files[2], m_files[4], m_files[3], m_files[1]};
    EXPECT_EQ(app.GetRecentFileList(), reordered);

    EXPECT_EQ(MenuEntries(pFrame), reordered);
    // The placeholder action stays in the window when there are entries and is only hidden, so it
    // must still be found.
    QAction* pPlaceholder =
        native::MainWindowOf(pFrame)->findChild<QAction*>(QLatin1String(kRecentFilePlaceholderName));
    ASSERT_NE(pPlaceholder, nullptr);
    EXPECT_FALSE(pPlaceholder->isVisible());
}

TEST_F(RecentFiles, PersistAcrossApplicationObjects)
{
    {
        // The inner block destroys the first application before the second exists; what the second
        // knows must come from the file.
        CTestApp first;
        first.SetRegistryKey("Local AppWizard-Generated Applications");
        StartNewDocument(first);
        first.OpenDocumentFile(m_files[0].c_str());
        first.OpenDocumentFile(m_files[1].c_str());
    }
    CTestApp second;
    second.SetRegistryKey("Local AppWizard-Generated Applications");
    // Must follow SetRegistryKey, which settles the file to read from. The argument is the number
    // of entries the list may hold.
    second.LoadStdProfileSettings(4);
    const std::vector<std::string> expected = {m_files[1], m_files[0]};
    EXPECT_EQ(second.GetRecentFileList(), expected);
    CFrameWnd* pFrame = StartNewDocument(second);
    EXPECT_EQ(MenuEntries(pFrame), expected);
}

TEST_F(RecentFiles, AnEntryThatFailsToOpenIsRemoved)
{
    CTestApp app;
    app.SetRegistryKey("Local AppWizard-Generated Applications");
    CFrameWnd* pFrame = StartNewDocument(app);
    for (int i = 0; i < 3; ++i)
        app.OpenDocumentFile(m_files[static_cast<std::size_t>(i)].c_str());
    // Deleted after it was opened, so the list still names it and the menu command has something
    // to fail on.
    std::filesystem::remove(m_files[1]);

    // The second entry of the menu is plot2.sin.
    EXPECT_TRUE(pFrame->RouteCommand(ID_FILE_MRU_FIRST + 1));
    // Stops the test when there is no message, as the next line reads the first one.
    ASSERT_EQ(m_messages.m_messages.size(), 1u);
    EXPECT_NE(m_messages.m_messages[0].find(m_files[1]), std::string::npos);
    const std::vector<std::string> expected = {m_files[2], m_files[0]};
    EXPECT_EQ(app.GetRecentFileList(), expected);
    EXPECT_EQ(MenuEntries(pFrame).size(), 2u);

    // Made while the first application still runs, so the removal must already have been saved and
    // not merely noted in memory.
    CTestApp later;
    later.SetRegistryKey("Local AppWizard-Generated Applications");
    later.LoadStdProfileSettings(4);
    EXPECT_EQ(later.GetRecentFileList(), expected);
}

TEST_F(RecentFiles, CancellingTheSavePromptKeepsTheEntry)
{
    CTestApp app;
    app.SetRegistryKey("Local AppWizard-Generated Applications");
    CFrameWnd* pFrame = StartNewDocument(app);
    app.OpenDocumentFile(m_files[0].c_str());
    app.OpenDocumentFile(m_files[1].c_str());
    // Without unsaved changes there would be no prompt to cancel.
    pFrame->GetActiveDocument()->SetModifiedFlag(TRUE);
    m_messages.m_nAnswer = IDCANCEL;
    // The list is plot2, plot1, so this asks for plot1. The command counts as handled even though
    // the user stops it.
    EXPECT_TRUE(pFrame->RouteCommand(ID_FILE_MRU_FIRST + 1));
    EXPECT_EQ(m_messages.m_messages.size(), 1u);
    EXPECT_EQ(pFrame->GetActiveDocument()->GetPathName().str(), m_files[1]);
    // Unlike a failed opening, a cancelled one neither removes plot1 nor moves it to the front.
    EXPECT_EQ(app.GetRecentFileList(), (std::vector<std::string>{m_files[1], m_files[0]}));
}

TEST_F(RecentFiles, ASettingsFileThatCannotBeWrittenIsReportedInOneLine)
{
    // A plain file where the key's directory should be.
    WriteFile(m_config.Path() + "/Local AppWizard-Generated Applications", "");
    CTestApp app;
    app.SetRegistryKey("Local AppWizard-Generated Applications");
    StartNewDocument(app);
    // Capturing starts after the new document, so the text compared below comes from the opening
    // alone.
    testing::internal::CaptureStderr();
    EXPECT_NE(app.OpenDocumentFile(m_files[0].c_str()), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              ReportPrefix() + "cannot save the recent-file list in \"" + app.GetProfilePath() +
                  "\": its folder cannot be made: a part of the path is not a directory\n");
    // A failed save does not undo the change in memory.
    EXPECT_EQ(app.GetRecentFileList(), std::vector<std::string>{m_files[0]});
}

TEST_F(RecentFiles, AListSavedMeanwhileByAnotherWindowIsMergedNotOverwritten)
{
    const std::string ini = m_config.Path() + "/Local AppWizard-Generated Applications/Testbed.ini";
    const auto& f = m_files;
    // What the other window's save leaves in the file.
    const auto savedByOther = [](const std::vector<std::string>& files) {
        // The section name is written with its spaces as %20. The unrelated "kept" setting is
        // there to show that saving the list leaves other sections alone.
        std::string text = "[General]\nkept=1\n\n[Recent%20File%20List]\n";
        for (std::size_t i = 0; i < files.size(); ++i)
            text += "File" + std::to_string(i + 1) + "=" + files[i] + "\n";
        return text;
    };
    const struct {
        const char* name;
        std::vector<std::string> before;  // opened by this window first, most recent last
        std::vector<std::string> other;   // the list the other window saved afterwards
        std::size_t nOpened;              // the file this window opens then; a missing one fails
        std::vector<std::string> expected;
    } cases[] = {
        {"OtherAddedOne", {f[0]}, {"/other/one.sin", f[0]}, 1, {f[1], "/other/one.sin", f[0]}},
        {"OtherFilledTheList", {f[0]}, {"/o/1.sin", "/o/2.sin", "/o/3.sin", "/o/4.sin"}, 1,
         {f[1], "/o/1.sin", "/o/2.sin", "/o/3.sin"}},
        {"OtherOpenedOneOfOurs", {f[0], f[1]}, {f[0], f[1]}, 2, {f[2], f[0], f[1]}},
        {"OtherDroppedOneOfOurs", {f[0], f[1]}, {f[0]}, 2, {f[2], f[0]}},
        {"OtherClearedTheFile", {f[0], f[1]}, {}, 2, {f[2]}},
        // A failed open removes only its own entry.
        {"OurFailedOpenKeepsTheOthers", {f[0]}, {"/other/one.sin", f[3], f[0]}, 3, {"/other/one.sin", f[0]}},
    };
    for (const auto& c : cases) {
        // Each case starts without a saved list, or the entries of the case before would be
        // loaded.
        std::filesystem::remove(ini);
        CTestApp app;
        app.SetRegistryKey("Local AppWizard-Generated Applications");
        StartNewDocument(app);
        for (const std::string& file : c.before)
            ASSERT_NE(app.OpenDocumentFile(file.c_str()), nullptr) << c.name;
        // Written after this window has opened its files, so its list in memory is out of date and
        // the next opening has to read the file again.
        WriteFile(ini, savedByOther(c.other));
        const bool bMissing = c.name == std::string("OurFailedOpenKeepsTheOthers");
        if (bMissing)
            std::filesystem::remove(f[c.nOpened]);
        EXPECT_EQ(app.OpenDocumentFile(f[c.nOpened].c_str()) != nullptr, !bMissing) << c.name;
        // In OtherFilledTheList plot2 goes before the four saved entries, which makes five, so
        // "/o/4.sin" is cut. The file plot1 was in this window's memory but not in the saved list,
        // and it does not come back: the saved list is the base, with only this window's latest
        // change applied.
        EXPECT_EQ(app.GetRecentFileList(), c.expected) << c.name;
        EXPECT_NE(ReadFile(ini).find("[General]\nkept=1\n"), std::string::npos) << c.name;

        CTestApp later;
        later.SetRegistryKey("Local AppWizard-Generated Applications");
        later.LoadStdProfileSettings(4);
        EXPECT_EQ(later.GetRecentFileList(), c.expected) << c.name;
        if (bMissing)
            WriteFile(f[c.nOpened], "");
        // The failed opening leaves a message behind, which must not carry over into another case.
        m_messages.m_messages.clear();
    }
}

TEST_F(RecentFiles, NamesWithDirectionMarksOrControlsAreShownEscaped)
{
    // Each direction mark or control character is expected to become one question mark, with the
    // rest of the name unchanged.
    const struct {
        std::string name;
        std::string shown;
    } cases[] = {
        // Shown as it is, the override would make the name read "plot.exe.sin" backwards.
        {"nis.exe\u202Eplot.sin", "nis.exe?plot.sin"},
        {"\u2067isolated\u2069.sin", "?isolated?.sin"},
        {"tab\there.sin", "tab?here.sin"},
    };
    CTestApp app;
    app.SetRegistryKey("Local AppWizard-Generated Applications");
    CFrameWnd* pFrame = StartNewDocument(app);
    // Each opening puts its file on top, so the first entry, labelled "&1 ", belongs to the
    // current case.
    for (const auto& c : cases) {
        const std::string path = m_dir.File(c.name);
        WriteFile(path, "");
        ASSERT_NE(app.OpenDocumentFile(path.c_str()), nullptr) << c.shown;
        pFrame->OnIdleUpdateCmdUI();
        const QList<QAction*> entries =
            native::MainWindowOf(pFrame)->findChildren<QAction*>(QLatin1String(kRecentFileEntryName));
        ASSERT_FALSE(entries.isEmpty());
        const std::string label = entries.front()->text().toStdString();
        const std::string tip = entries.front()->toolTip().toStdString();
        EXPECT_TRUE(label.starts_with("&1 ") && label.ends_with("/" + c.shown)) << label;
        EXPECT_TRUE(tip.ends_with("/" + c.shown)) << tip;
        // The list itself keeps the name as it is, so that the entry still opens the file.
        EXPECT_EQ(app.GetRecentFileList().front(), path);
    }
}

TEST_F(RecentFiles, AListedEntryOpensThroughItsCommand)
{
    CTestApp app;
    app.SetRegistryKey("Local AppWizard-Generated Applications");
    CFrameWnd* pFrame = StartNewDocument(app);
    app.OpenDocumentFile(m_files[0].c_str());
    // Moves away from plot1 first; otherwise the path check below would pass without the menu
    // command doing anything.
    ASSERT_TRUE(pFrame->RouteCommand(ID_FILE_NEW));
    EXPECT_EQ(pFrame->GetActiveDocument()->GetTitle().str(), "Untitled");
    EXPECT_TRUE(pFrame->RouteCommand(ID_FILE_MRU_FIRST));
    EXPECT_EQ(pFrame->GetActiveDocument()->GetPathName().str(), m_files[0]);
    // The list has one entry, so the second command has nothing to open and goes unhandled.
    EXPECT_FALSE(pFrame->RouteCommand(ID_FILE_MRU_FIRST + 1));
}

}  // namespace
