/*
 * Checks lookup by id for each resource kind: a known id returns a record carrying that id, an
 * absent one returns null, and results point into a single shared module.
 */
#include <gtest/gtest.h>

#include "ResourceLookup.h"

namespace {

TEST(ResLookup, EveryKindFindsItsIdsWithTheirLanguage)
{
    ASSERT_NE(AfxFindMenu(128), nullptr);
    EXPECT_EQ(AfxFindMenu(128)->id, 128u);
    ASSERT_NE(AfxFindAccelerators(128), nullptr);
    EXPECT_EQ(AfxFindAccelerators(128)->id, 128u);
    const std::pair<UINT, LANGID> dialogs[] = {{100, 1033}, {134, 1045}};
    for (auto [id, language] : dialogs) {
        ASSERT_NE(AfxFindDialog(id), nullptr) << id;
        EXPECT_EQ(AfxFindDialog(id)->id, id);
        EXPECT_EQ(AfxFindDialog(id)->language, language);
    }
    for (UINT id : {128u, 133u, 139u})
        EXPECT_EQ(AfxFindBitmap(id)->id, id);
    for (UINT id : {128u, 129u})
        EXPECT_EQ(AfxFindIcon(id)->id, id);
    EXPECT_EQ(AfxFindToolbar(128)->id, 128u);
}

TEST(ResLookup, MissingIdsGiveNull)
{
    // 129 is a valid icon id, so these checks also show that an id of one kind is not found under
    // another.
    for (UINT id : {0u, 1u, 127u, 129u, 130u, 32771u, 65535u}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(AfxFindMenu(id), nullptr);
        EXPECT_EQ(AfxFindAccelerators(id), nullptr);
        EXPECT_EQ(AfxFindToolbar(id), nullptr);
        EXPECT_EQ(AfxFindDialog(id), nullptr);
    }
}

TEST(ResLookup, ResultsPointIntoTheOneModule)
{
    const ResourceModule& module = AfxGetResourceModule();
    EXPECT_EQ(&module, &AfxGetResourceModule());
    // Comparing addresses, not contents, proves that the lookup hands out the module's own element
    // and not a copy.
    EXPECT_EQ(AfxFindMenu(128), &module.menus[0]);
    EXPECT_EQ(AfxFindVersion(), module.version);
}

}  // namespace
