// Memory paged in before it is first written (private to the framework).
#pragma once

#include <cstddef>

#include "BackgroundWork.h"

// Makes every page of the bytes from pBegin present and writable without changing any of them, so
// that the first writes do not stop at a page fault each; where the system offers no such request,
// nothing happens and the writes fault as usual.
namespace memory {
void PopulatePages(void* pBegin, std::size_t bytes);
}

// memory::PopulatePages as background work, which the object waits for when it goes: the memory must
// stay mapped until then. Without a thread to be had, nothing is paged in ahead.
class PagesPopulatedAhead {
public:
    PagesPopulatedAhead() = default;
    PagesPopulatedAhead(void* pBegin, std::size_t bytes);

    // Waits for the work, if there is any.
    void Wait() { m_job.Wait(); }

private:
    background::Job m_job;
};
