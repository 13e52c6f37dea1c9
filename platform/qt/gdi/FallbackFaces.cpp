#include "FallbackFaces.h"

#include <mutex>
#include <system_error>
#include <thread>

namespace {

// Joins at the end of the process if nobody waited, rather than ending it with a running thread.
struct AheadThread {
    std::thread thread;
    ~AheadThread()
    {
        if (thread.joinable())
            thread.join();
    }
};

std::mutex g_aheadMutex;
bool g_bStarted = false;
AheadThread g_ahead;

}  // namespace

void AfxLoadFallbackFacesAhead()
{
    const std::lock_guard lock(g_aheadMutex);
    if (g_bStarted)
        return;
    g_bStarted = true;
    try {
        g_ahead.thread = std::thread(AfxLoadFallbackFaces);
    } catch (const std::system_error&) {}
}

void AfxWaitForFallbackFaces()
{
    const std::lock_guard lock(g_aheadMutex);
    if (g_ahead.thread.joinable())
        g_ahead.thread.join();
}
