// Memory paged in before it is first written (private to the framework).
#pragma once

#include <cstddef>
#include <thread>

// Makes every page of the bytes from pBegin present and writable without changing any of them, so
// that the first writes do not stop at a page fault each; where the system offers no such request,
// nothing happens and the writes fault as usual.
void AfxPopulatePages(void* pBegin, std::size_t bytes);

// AfxPopulatePages on a thread of its own, which the object waits for when it goes: the memory must
// stay mapped until then. Without a thread to be had, nothing is paged in ahead.
class PagesPopulatedAhead {
public:
    PagesPopulatedAhead() = default;
    PagesPopulatedAhead(void* pBegin, std::size_t bytes);
    PagesPopulatedAhead(const PagesPopulatedAhead&) = delete;
    PagesPopulatedAhead& operator=(const PagesPopulatedAhead&) = delete;
    PagesPopulatedAhead(PagesPopulatedAhead&&) noexcept = default;
    PagesPopulatedAhead& operator=(PagesPopulatedAhead&& other) noexcept;
    ~PagesPopulatedAhead();

    // Waits for the thread, if there is one.
    void Wait();

private:
    std::thread m_thread;
};
