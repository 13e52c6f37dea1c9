/*
 * Checks through mincore which pages are in memory before and after MemoryPages is asked to bring
 * them in. Each test works on its own anonymous mapping, whose pages start absent. Checks of
 * presence run only where the kernel accepts MADV_POPULATE_WRITE.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "MemoryPages.h"

namespace {

const std::size_t kPage = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));

// A fresh private mapping, none of whose pages is present until touched.
class FreshMapping {
public:
    // A failed mapping leaves a null pointer instead of throwing, so callers check Bytes() before
    // use.
    explicit FreshMapping(std::size_t pages) : m_bytes(pages * kPage)
    {
        void* p = ::mmap(nullptr, m_bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        m_p = p == MAP_FAILED ? nullptr : static_cast<unsigned char*>(p);
    }
    // A copy would unmap the same range a second time.
    FreshMapping(const FreshMapping&) = delete;
    FreshMapping& operator=(const FreshMapping&) = delete;
    ~FreshMapping()
    {
        if (m_p)
            ::munmap(m_p, m_bytes);
    }
    unsigned char* Bytes() const { return m_p; }

    // Which pages are present, one flag per page.
    std::vector<bool> Present() const
    {
        // mincore fills one byte per page and only its lowest bit tells presence. If it fails, the
        // empty result matches no expected list, so the test fails.
        std::vector<unsigned char> flags(m_bytes / kPage);
        if (::mincore(m_p, m_bytes, flags.data()) != 0)
            return {};
        std::vector<bool> present;
        for (const unsigned char flag : flags)
            present.push_back((flag & 1) != 0);
        return present;
    }

private:
    std::size_t m_bytes;
    unsigned char* m_p = nullptr;
};

// The macro shows only that the headers know the request, so a one-page probe asks the running
// kernel as well.
bool PopulatingIsOffered()
{
#ifdef MADV_POPULATE_WRITE
    FreshMapping probe(1);
    return probe.Bytes() && ::madvise(probe.Bytes(), kPage, MADV_POPULATE_WRITE) == 0;
#else
    return false;
#endif
}

}  // namespace

TEST(MemoryPages, EveryPageTheBytesTouchIsPresentAfterwardsAndNoOtherOne)
{
    if (!PopulatingIsOffered())
        GTEST_SKIP() << "this kernel cannot page memory in on request";
    struct Case {
        std::size_t offset;
        std::size_t bytes;
        std::vector<bool> present;
    };
    // Expected pages follow from the first and last byte: two bytes at 5 * kPage - 1 are the last
    // of page 4 and the first of page 5. No bytes bring in no page, even at a page's start.
    const Case cases[] = {
        {0, kPage, {true, false, false, false, false, false}},
        // Bytes that begin and end inside pages bring in both ends' pages whole.
        {kPage + 100, 2 * kPage, {false, true, true, true, false, false}},
        {5 * kPage - 1, 2, {false, false, false, false, true, true}},
        {2 * kPage, 0, {false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        // Pages stay present once brought in, so each case needs a new mapping.
        FreshMapping mapping(6);
        ASSERT_NE(mapping.Bytes(), nullptr);
        ASSERT_EQ(mapping.Present(), std::vector<bool>(6, false)) << "the mapping starts empty";
        memory::PopulatePages(mapping.Bytes() + c.offset, c.bytes);
        EXPECT_EQ(mapping.Present(), c.present) << "offset " << c.offset << ", " << c.bytes << " bytes";
    }
}

TEST(MemoryPages, PagingInOnAnotherThreadKeepsEveryByte)
{
    FreshMapping mapping(8);
    ASSERT_NE(mapping.Bytes(), nullptr);
    // Half the pages written before, so that present pages with contents are paged in as well.
    for (std::size_t i = 0; i < 4 * kPage; ++i)
        mapping.Bytes()[i] = static_cast<unsigned char>(i * 7 + 3);
    std::vector<unsigned char> before(mapping.Bytes(), mapping.Bytes() + 8 * kPage);
    {
        // The range starts inside the first page and ends exactly at the mapping's end. The inner
        // scope destroys the object before the bytes are compared.
        const PagesPopulatedAhead ahead(mapping.Bytes() + 10, 8 * kPage - 10);
    }
    EXPECT_EQ(std::memcmp(before.data(), mapping.Bytes(), before.size()), 0);
    if (PopulatingIsOffered()) {
        EXPECT_EQ(mapping.Present(), std::vector<bool>(8, true)) << "the object waits for its thread";
    }
}
