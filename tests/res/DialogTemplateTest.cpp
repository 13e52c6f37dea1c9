/*
 * Pins the two dialog templates, the about box (100) and the coefficients dialog (134), down to
 * the position and style of each control. ExpectFrame() checks the properties of the dialog
 * itself, and ExpectControls() then walks its items in step with an expected table. The order of
 * the items is part of the contract because it sets the tab order, which one test reads back from
 * the style bits.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "ResourceLookup.h"

namespace {

// One row of an expected table, with its fields in the order the tables list them; imageId is 0
// for a control without a picture.
struct ExpectedControl {
    DialogItemClass itemClass;
    int id;
    std::string_view text;
    UINT imageId;
    DWORD style;
    short x, y, cx, cy;
};

void ExpectControls(const DialogTemplateResource& dialog, std::span<const ExpectedControl> expected)
{
    // A failure here returns from this helper only, before the loop could index past the shorter
    // list; the calling test carries on.
    ASSERT_EQ(dialog.items.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const DialogItemResource& item = dialog.items[i];
        EXPECT_EQ(item.itemClass, expected[i].itemClass);
        EXPECT_EQ(item.id, expected[i].id);
        EXPECT_EQ(item.text, expected[i].text);
        EXPECT_EQ(item.imageId, expected[i].imageId);
        EXPECT_EQ(item.style, expected[i].style);
        // Has no column in the tables because every control is expected to have no extended style.
        EXPECT_EQ(item.exStyle, 0u);
        EXPECT_EQ(item.x, expected[i].x);
        EXPECT_EQ(item.y, expected[i].y);
        EXPECT_EQ(item.cx, expected[i].cx);
        EXPECT_EQ(item.cy, expected[i].cy);
    }
}

void ExpectFrame(const DialogTemplateResource& dialog, LANGID language, short cx, short cy, std::string_view caption)
{
    EXPECT_EQ(dialog.language, language);
    EXPECT_EQ(dialog.style, 0x80C800C0u);
    EXPECT_EQ(dialog.exStyle, 0u);
    EXPECT_EQ(dialog.x, 0);
    EXPECT_EQ(dialog.y, 0);
    EXPECT_EQ(dialog.cx, cx);
    EXPECT_EQ(dialog.cy, cy);
    EXPECT_EQ(dialog.caption, caption);
    EXPECT_EQ(dialog.pointSize, 8);
    EXPECT_EQ(dialog.faceName, "MS Sans Serif");
}

// Short names that keep the tables below to one line per control; the quoted letters in those
// tables are captions and have nothing to do with them.
constexpr auto B = DialogItemClass::Button;
constexpr auto E = DialogItemClass::Edit;
constexpr auto S = DialogItemClass::Static;

TEST(ResDialogs, AboutBoxTemplate)
{
    const DialogTemplateResource* dialog = AfxFindDialog(100);
    ASSERT_NE(dialog, nullptr);
    ExpectFrame(*dialog, 1033, 235, 55, "About Sinelog");
    const ExpectedControl controls[] = {
        {S, -1, "", 128, 0x50000003, 14, 14, 21, 20},
        {S, -1, "Projekt nr 4", 0, 0x50020080, 39, 14, 119, 8},
        {S, -1, "Edmik Sinelog ReKOL gr. 1", 0, 0x50020000, 40, 25, 119, 8},
        {B, 1, "OK", 0, 0x50030001, 178, 7, 50, 14},
    };
    ExpectControls(*dialog, controls);
}

TEST(ResDialogs, CoefficientsTemplateInTabOrder)
{
    const DialogTemplateResource* dialog = AfxFindDialog(134);
    ASSERT_NE(dialog, nullptr);
    // The caption is UTF-8. It is split after \x82 because the next letter, c, is a hex digit and
    // would be read as part of the escape.
    ExpectFrame(*dialog, 1045, 188, 135,
                "Wsp\xC3\xB3\xC5\x82"
                "czynniki przebiegu");
    const DWORD group = 0x50000307;
    const DWORD edit = 0x50810080;
    // Each group box comes just before the edit field it frames. The ids follow this order and not
    // the alphabet: 1004 belongs to F, 1005 to E and 1006 to D.
    const ExpectedControl controls[] = {
        {B, 1, "OK", 0, 0x50010001, 7, 114, 50, 14}, {B, 2, "Cancel", 0, 0x50010000, 130, 114, 50, 14},
        {B, -1, "A", 0, group, 17, 37, 48, 32},      {E, 1001, "", 0, edit, 21, 48, 40, 14},
        {B, -1, "B", 0, group, 69, 37, 48, 32},      {E, 1002, "", 0, edit, 73, 48, 40, 14},
        {B, -1, "C", 0, group, 121, 37, 48, 32},     {E, 1003, "", 0, edit, 125, 49, 40, 14},
        {B, -1, "F", 0, group, 121, 72, 48, 32},     {E, 1004, "", 0, edit, 125, 83, 40, 14},
        {B, -1, "E", 0, group, 69, 72, 48, 32},      {E, 1005, "", 0, edit, 73, 83, 40, 14},
        {B, -1, "D", 0, group, 17, 72, 48, 32},      {E, 1006, "", 0, edit, 21, 83, 40, 14},
        {S, -1, "", 139, 0x5000000E, 7, 7, 173, 28},
    };
    ExpectControls(*dialog, controls);
}

TEST(ResDialogs, TabStopsRunOkCancelThenABCFED)
{
    const DialogTemplateResource* dialog = AfxFindDialog(134);
    ASSERT_NE(dialog, nullptr);
    const DWORD WS_TABSTOP = 0x00010000;
    std::vector<int> tabOrder;
    for (const DialogItemResource& item : dialog->items) {
        // The group boxes (0x50000307) and the picture (0x5000000E) lack this bit, so only the two
        // buttons and the six edit fields are collected.
        if (item.style & WS_TABSTOP)
            tabOrder.push_back(item.id);
    }
    EXPECT_EQ(tabOrder, (std::vector<int>{1, 2, 1001, 1002, 1003, 1004, 1005, 1006}));
}

TEST(ResDialogs, MissingTemplateIsNull)
{
    EXPECT_EQ(AfxFindDialog(0), nullptr);
    EXPECT_EQ(AfxFindDialog(101), nullptr);
    // 128 is the picture shown in the about box, so a lookup that mixed resource kinds would find
    // something here.
    EXPECT_EQ(AfxFindDialog(128), nullptr);
}

}  // namespace
