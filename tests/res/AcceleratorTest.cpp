/*
 * Pins the main frame's accelerator table entry by entry, order included, so adding, removing or
 * moving a key means editing the expected list too.
 */
#include <gtest/gtest.h>

#include "ResourceLookup.h"
#include "resource.h"

namespace {

TEST(ResAccelerators, FourteenEntriesInOrder)
{
    const AcceleratorTableResource* table = AfxFindAccelerators(IDR_MAINFRAME);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->language, 1033);
    const BYTE ctrl = FVIRTKEY | FCONTROL;
    const BYTE shift = FVIRTKEY | FSHIFT;
    const BYTE alt = FVIRTKEY | FALT;
    // Undo, cut, copy and paste each have two keys: 57643 runs on Ctrl+Z (0x5A) and on
    // Alt+Backspace (0x08).
    const AcceleratorResource expected[] = {
        {ctrl, 0x4E, 57600}, {ctrl, 0x4F, 57601},  {ctrl, 0x53, 57603},     {ctrl, 0x50, 57607},  {ctrl, 0x5A, 57643},
        {ctrl, 0x58, 57635}, {ctrl, 0x43, 57634},  {ctrl, 0x56, 57637},     {alt, 0x08, 57643},   {shift, 0x2E, 57635},
        {ctrl, 0x2D, 57634}, {shift, 0x2D, 57637}, {FVIRTKEY, 0x75, 57680}, {shift, 0x75, 57681},
    };
    // Stops the test on a size mismatch, since the loop indexes both lists together.
    ASSERT_EQ(table->entries.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(table->entries[i].flags, expected[i].flags);
        EXPECT_EQ(table->entries[i].key, expected[i].key);
        EXPECT_EQ(table->entries[i].command, expected[i].command);
    }
}

}  // namespace
