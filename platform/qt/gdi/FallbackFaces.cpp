#include "FallbackFaces.h"

#include <mutex>

#include "BackgroundWork.h"

namespace {

std::mutex g_aheadMutex;
bool g_bStarted = false;
background::Job g_ahead;

}  // namespace

void AfxLoadFallbackFacesAhead()
{
    const std::lock_guard lock(g_aheadMutex);
    if (g_bStarted)
        return;
    g_bStarted = true;
    // Off the main thread, so that reading the faces' files overlaps building the frame.
    g_ahead = background::Start([](std::stop_token) { AfxLoadFallbackFaces(); });
}

void AfxWaitForFallbackFaces()
{
    const std::lock_guard lock(g_aheadMutex);
    g_ahead.Wait();
}
