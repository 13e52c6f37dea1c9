/*
 * Compares the toolbar record byte for byte and checks that other ids find nothing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ResourceLookup.h"

namespace {

TEST(ResToolbar, RecordIsThe32BytesOfLittleEndianWords)
{
    const BinaryResource* toolbar = AfxFindToolbar(128);
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar->language, 1033);
    // Low bytes come first, so 0x00 0xE1 is 0xE100, command 57600. The fourth word, 12, equals the
    // number of words after it.
    const std::vector<std::uint8_t> expected = {
        0x01, 0x00, 0x10, 0x00, 0x0F, 0x00, 0x0C, 0x00, 0x00, 0xE1, 0x01, 0xE1, 0x03, 0xE1, 0x00, 0x00,
        0x23, 0xE1, 0x22, 0xE1, 0x25, 0xE1, 0x00, 0x00, 0x07, 0xE1, 0x00, 0x00, 0x03, 0x80, 0x40, 0xE1,
    };
    EXPECT_EQ(std::vector<std::uint8_t>(toolbar->bytes.begin(), toolbar->bytes.end()), expected);
}

TEST(ResToolbar, OnlyId128Exists)
{
    EXPECT_EQ(AfxFindToolbar(129), nullptr);
    EXPECT_EQ(AfxFindToolbar(0), nullptr);
}

}  // namespace
