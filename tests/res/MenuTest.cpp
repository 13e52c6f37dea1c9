/*
 * Compares the main menu with a table written out by hand. One test covers the five entries of the
 * bar, the other the contents of each popup. Cmd and Sep build the expected rows, Children exposes
 * a popup's items as a span, and ExpectItems compares the two lists position by position, so the
 * order of items matters as much as their text.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "AfxRes.h"
#include "ResourceLookup.h"
#include "resource.h"

namespace {

struct ExpectedItem {
    MenuItemKind kind;
    UINT id;
    std::string_view text;
    bool grayed;
};

// Items are enabled unless the row says otherwise, so a grayed item stands out in the tables.
constexpr ExpectedItem Cmd(UINT id, std::string_view text, bool grayed = false)
{
    return {MenuItemKind::Command, id, text, grayed};
}
// A separator is expected to have id 0 and empty text, which lets ExpectItems compare it like an
// ordinary item.
constexpr ExpectedItem Sep()
{
    return {MenuItemKind::Separator, 0, "", false};
}

// The span owns nothing and is valid only as long as the menu resource it views.
std::span<const MenuItemResource> Children(const MenuItemResource& popup)
{
    return {popup.children, popup.childCount};
}

// A wrong item count ends only this helper, before it can index past the shorter list; the calling
// test goes on with its next popup.
void ExpectItems(std::span<const MenuItemResource> actual, const std::vector<ExpectedItem>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i].kind, expected[i].kind);
        EXPECT_EQ(actual[i].id, expected[i].id);
        EXPECT_EQ(actual[i].text, expected[i].text);
        EXPECT_EQ(actual[i].grayed, expected[i].grayed);
        // No popup may contain a nested popup, so one level of comparison covers the whole menu.
        EXPECT_EQ(actual[i].childCount, 0u);
    }
}

TEST(ResMenu, BarHoldsThreePopupsTheCoefficientsCommandAndHelpLast)
{
    const MenuResource* menu = AfxFindMenu(IDR_MAINFRAME);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->language, 1033);
    // The loop and the checks on entry 3 index the bar directly, so a different size must stop the
    // test.
    ASSERT_EQ(menu->bar.size(), 5u);
    const std::string_view texts[] = {"&File", "&Edit", "&View", "&Wspólczynniki", "&Help"};
    const MenuItemKind kinds[] = {MenuItemKind::Popup, MenuItemKind::Popup, MenuItemKind::Popup, MenuItemKind::Command,
                                  MenuItemKind::Popup};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(menu->bar[i].text, texts[i]);
        EXPECT_EQ(menu->bar[i].kind, kinds[i]);
        EXPECT_FALSE(menu->bar[i].grayed);
    }
    // The fourth entry is a command placed straight on the bar, so it has an id of its own and no
    // children.
    EXPECT_EQ(menu->bar[3].id, 32771u);
    EXPECT_EQ(menu->bar[3].childCount, 0u);
    // The bar text is spelled with a plain l, unlike the dialog caption.
    EXPECT_EQ(menu->bar[3].text.find("ł"), std::string_view::npos);
}

TEST(ResMenu, PopupItemsMatchTheirTable)
{
    const MenuResource* menu = AfxFindMenu(IDR_MAINFRAME);
    ASSERT_NE(menu, nullptr);
    // In these texts the ampersand marks the mnemonic letter, and the part after the tab is the
    // shortcut shown beside the item. Both are compared literally. Recent File is the one item
    // expected to be grayed.
    ExpectItems(Children(menu->bar[0]), {
                                            Cmd(57600, "&New\tCtrl+N"),
                                            Cmd(57601, "&Open...\tCtrl+O"),
                                            Cmd(57603, "&Save\tCtrl+S"),
                                            Cmd(57604, "Save &As..."),
                                            Sep(),
                                            Cmd(57607, "&Print...\tCtrl+P"),
                                            Cmd(57609, "Print Pre&view"),
                                            Cmd(57606, "P&rint Setup..."),
                                            Sep(),
                                            Cmd(57616, "Recent File", true),
                                            Sep(),
                                            Cmd(57665, "E&xit"),
                                        });
    ExpectItems(Children(menu->bar[1]), {
                                            Cmd(57643, "&Undo\tCtrl+Z"),
                                            Sep(),
                                            Cmd(57635, "Cu&t\tCtrl+X"),
                                            Cmd(57634, "&Copy\tCtrl+C"),
                                            Cmd(57637, "&Paste\tCtrl+V"),
                                        });
    ExpectItems(Children(menu->bar[2]), {
                                            Cmd(59392, "&Toolbar"),
                                            Cmd(59393, "&Status Bar"),
                                        });
    // Index 3 is passed over because that bar entry is a command and has no items to list.
    ExpectItems(Children(menu->bar[4]), {
                                            Cmd(57664, "&About Sinelog..."),
                                        });
}

}  // namespace
