/*
 * Checks the version resource: its numeric part against the build's version macros and fixed flag
 * values, and its string block against an ordered table of keys and values.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "ResourceLookup.h"
#include "VersionNumbers.h"

namespace {

TEST(ResVersion, FixedPart)
{
    const VersionResource* version = AfxFindVersion();
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->id, 1u);
    EXPECT_EQ(version->language, 1033);
    // File version and product version must both match these four numbers, in this order.
    const WORD expected[4] = {SINELOG_VERSION_MAJOR, SINELOG_VERSION_MINOR, SINELOG_VERSION_PATCH,
                              SINELOG_VERSION_TWEAK};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(version->fileVersion[i], expected[i]);
        EXPECT_EQ(version->productVersion[i], expected[i]);
    }
    EXPECT_EQ(version->fileFlagsMask, 0x3Fu);
    EXPECT_EQ(version->fileFlags, 0x1u);
    EXPECT_EQ(version->fileOS, 4u);
    EXPECT_EQ(version->fileType, 1u);
    EXPECT_EQ(version->fileSubtype, 0u);
    EXPECT_EQ(version->fileDateMS, 0u);
    EXPECT_EQ(version->fileDateLS, 0u);
}

TEST(ResVersion, StringBlockKeysInOrderAndTranslation)
{
    const VersionResource* version = AfxFindVersion();
    ASSERT_NE(version, nullptr);
    // The name joins language and code page in hex, and must agree with the translation checked at
    // the end: 0409 is 1033 and 04B0 is 1200.
    EXPECT_EQ(version->blockName, "040904B0");
    const std::pair<std::string_view, std::string_view> expected[] = {
        {"CompanyName", ""},
        {"FileDescription", "Sinelog MFC Application"},
        {"FileVersion", SINELOG_VERSION_COMMAS},
        {"InternalName", "Sinelog"},
        {"LegalTrademarks", ""},
        {"OriginalFilename", "Sinelog.EXE"},
        {"ProductName", "Sinelog Application"},
        {"ProductVersion", SINELOG_VERSION_COMMAS},
    };
    // Equal sizes make the indexing below valid, and comparing by position makes key order part of
    // the check.
    ASSERT_EQ(version->strings.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(version->strings[i].key, expected[i].first);
        EXPECT_EQ(version->strings[i].value, expected[i].second);
    }
    EXPECT_EQ(version->translationLanguage, 0x0409);
    EXPECT_EQ(version->translationCodePage, 1200);
}

}  // namespace
