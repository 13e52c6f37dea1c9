/*
 * Checks the string table as a whole and then string by string through AfxFindString. The
 * table-driven test compares exact texts, while the others cover the run of recent-file ids, ids
 * that have no string, and the splitting of a prompt into status text and tool tip.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "ResourceModule.h"
#include "ResourceLookup.h"

namespace {

TEST(ResStrings, SixtyThreeDistinctIdsInEnglish)
{
    EXPECT_EQ(AfxGetResourceModule().stringTable.language, 1033);
    const auto strings = AfxGetResourceModule().stringTable.strings;
    EXPECT_EQ(strings.size(), 63u);
    // A repeated id would collapse in the set and leave it smaller than the table.
    std::set<UINT> ids;
    for (const StringResource& s : strings)
        ids.insert(s.id);
    EXPECT_EQ(ids.size(), strings.size());
}

struct StringCase {
    UINT id;
    std::string_view text;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StringCase. It makes failure messages show the id instead of raw bytes.
void PrintTo(const StringCase& c, std::ostream* os)
{
    *os << "string " << c.id;
}

class ResStringsText : public testing::TestWithParam<StringCase> {};

TEST_P(ResStringsText, IdGivesExactText)
{
    const std::optional<std::string_view> text = AfxFindString(GetParam().id);
    // The optional is dereferenced next, so a missing string must end the test here.
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, GetParam().text);
}

// Each id also forms the test's name, and names must be unique, so an id may appear only once in
// the list. The accented letters are written as UTF-8 bytes: \xC3\xB3 is ó, and the escape ends
// there because the letter after it is not a hex digit.
INSTANTIATE_TEST_SUITE_P(
    Table, ResStringsText,
    testing::Values(
        StringCase{128, "Sinelog\n\nSinel\n\n\nSinelog.Document\nSinel Document"},
        StringCase{32771, "Zadawanie wsp\xC3\xB3lczynnik\xC3\xB3w przebiegu"}, StringCase{57344, "Sinelog"},
        StringCase{57345, "Ready"}, StringCase{59136, "EXT"}, StringCase{59137, "CAP"}, StringCase{59138, "NUM"},
        StringCase{59139, "SCRL"}, StringCase{59140, "OVR"}, StringCase{59141, "REC"},
        StringCase{57600, "Create a new document\nNew"}, StringCase{57602, "Close the active document\nClose"},
        StringCase{57605, "Change the printing options\nPage Setup"},
        StringCase{57609, "Display full pages\nPrint Preview"}, StringCase{57632, "Erase the selection\nErase"},
        StringCase{57637, "Insert Clipboard contents\nPaste"},
        StringCase{57644, "Redo the previously undone action\nRedo"},
        StringCase{57653, "Split the active window into panes\nSplit"},
        StringCase{57664, "Display program information, version number and copyright\nAbout"},
        StringCase{57665, "Quit the application; prompts to save documents\nExit"},
        StringCase{57681, "Switch back to the previous window pane\nPrevious Pane"},
        StringCase{59393, "Show or hide the status bar\nToggle StatusBar"}, StringCase{61184, "Change the window size"},
        StringCase{61190, "Close the active window and prompts to save the documents"},
        StringCase{61202, "Restore the window to normal size"}, StringCase{61203, "Activate Task List"},
        StringCase{61445, "Close print preview mode\nCancel Preview"}),
    [](const testing::TestParamInfo<StringCase>& info) { return "Id" + std::to_string(info.param.id); });

TEST(ResStrings, EveryRecentFileCommandSharesOnePrompt)
{
    // Both ends count, so this covers sixteen consecutive ids.
    for (UINT id = 57616; id <= 57631; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(AfxFindString(id), std::optional<std::string_view>("Open this document"));
    }
}

TEST(ResStrings, IdsWithoutAStringGiveNoValue)
{
    // Several of these sit right beside ids that do have a string, such as 57638 after 57637 and
    // 61444 before 61445, so a lookup that settles for the nearest id would fail.
    for (UINT id : {0u, 1u, 57608u, 57615u, 57638u, 59142u, 61191u, 61444u, 65535u})
        EXPECT_FALSE(AfxFindString(id).has_value()) << id;
}

TEST(ResStrings, PromptSplitsIntoStatusTextAndToolTip)
{
    // A prompt holds the status text, a newline and the tool tip; neither expected part includes
    // the newline.
    const std::string_view save = *AfxFindString(57603);
    EXPECT_EQ(AfxPromptStatusText(save), "Save the active document");
    EXPECT_EQ(AfxPromptToolTip(save), "Save");
    // The coefficients prompt has no tool-tip part.
    const std::string_view wsp = *AfxFindString(32771);
    EXPECT_EQ(AfxPromptStatusText(wsp), wsp);
    EXPECT_EQ(AfxPromptToolTip(wsp), "");
}

}  // namespace
