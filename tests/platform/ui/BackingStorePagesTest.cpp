/*
 * Checks that populating a window's backing store ahead creates the window unshown, with a store
 * of its size whose pages are in memory, and that a child widget passed instead leaves both itself
 * and its parent uncreated. Page presence is asked of the kernel through mincore.
 */
#include <QBackingStore>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "BackingStorePages.h"

namespace {

// Whether every page of the image's pixels is present in memory.
bool AllPagesPresent(const QImage& image)
{
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(image.constBits());
    // mincore needs a page-aligned start: with 4096-byte pages, pixels at 10000 are checked from
    // 8192. The flag count is rounded up to cover a partly used last page.
    const std::uintptr_t first = begin - begin % page;
    const std::uintptr_t end = begin + static_cast<std::uintptr_t>(image.sizeInBytes());
    std::vector<unsigned char> flags((end - first + page - 1) / page);
    if (::mincore(reinterpret_cast<void*>(first), end - first, flags.data()) != 0)
        return false;
    for (const unsigned char flag : flags) {
        if ((flag & 1) == 0)
            return false;
    }
    return true;
}

}  // namespace

TEST(BackingStorePages, AWindowGetsAStoreOfItsOwnSizeWithItsPagesPresent)
{
    QWidget window;
    window.resize(320, 240);
    {
        const PagesPopulatedAhead pages = memory::PopulateBackingStoreAhead(window);
    }
    ASSERT_TRUE(window.testAttribute(Qt::WA_WState_Created));
    EXPECT_FALSE(window.isVisible()) << "the window is only made, not shown";
    QBackingStore* pStore = window.backingStore();
    ASSERT_NE(pStore, nullptr);
    EXPECT_EQ(pStore->size(), QSize(320, 240));
    // The cast below is valid only for an image paint device, so this must stop the test
    // otherwise.
    ASSERT_EQ(pStore->paintDevice()->devType(), QInternal::Image);
    const auto* pImage = static_cast<const QImage*>(pStore->paintDevice());
#ifdef MADV_POPULATE_WRITE
    EXPECT_TRUE(AllPagesPresent(*pImage));
#endif
}

TEST(BackingStorePages, AChildWidgetAndItsWindowAreLeftAsTheyAre)
{
    QWidget window;
    auto* pChild = new QWidget(&window);
    {
        const PagesPopulatedAhead pages = memory::PopulateBackingStoreAhead(*pChild);
    }
    EXPECT_FALSE(pChild->testAttribute(Qt::WA_WState_Created));
    EXPECT_FALSE(window.testAttribute(Qt::WA_WState_Created));
}
