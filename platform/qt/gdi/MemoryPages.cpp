#include "MemoryPages.h"

#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

void memory::PopulatePages(void* pBegin, std::size_t bytes)
{
#ifdef MADV_POPULATE_WRITE
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pBegin == nullptr || bytes == 0 || pageSize <= 0)
        return;
    // The request takes whole pages from a page boundary; the page the bytes begin in is part of
    // the same mapping, and paging it in changes nothing in it.
    const auto begin = reinterpret_cast<std::uintptr_t>(pBegin);
    const std::uintptr_t aligned = begin - begin % static_cast<std::uintptr_t>(pageSize);
    // A kernel before 5.14 refuses the request; the memory then faults in page by page on first use.
    ::madvise(reinterpret_cast<void*>(aligned), bytes + (begin - aligned), MADV_POPULATE_WRITE);
#else
    static_cast<void>(pBegin);
    static_cast<void>(bytes);
#endif
}

PagesPopulatedAhead::PagesPopulatedAhead(void* pBegin, std::size_t bytes)
    // Off the main thread, so that the pages come in while the window is created and mapped.
    : m_job(background::Start([pBegin, bytes](std::stop_token) { memory::PopulatePages(pBegin, bytes); }))
{
}
