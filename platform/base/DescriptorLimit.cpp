#include "DescriptorLimit.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>

#include <dirent.h>
#include <sys/resource.h>

namespace {

struct FolderCloser {
    void operator()(DIR* pFolder) const { ::closedir(pFolder); }
};

// The descriptors below the limit that are in use, from the process's own list; the listing's
// own descriptor is not counted. False when there is no such list to read.
bool CountOpenBelow(rlim_t nLimit, std::size_t& rnOpen)
{
    const std::unique_ptr<DIR, FolderCloser> folder(::opendir("/proc/self/fd"));
    if (!folder) {
        // With every descriptor taken the list cannot even be opened: none is free.
        if (errno != EMFILE && errno != ENFILE)
            return false;
        rnOpen = static_cast<std::size_t>(nLimit);
        return true;
    }
    const int nOwn = ::dirfd(folder.get());
    rnOpen = 0;
    while (const dirent* pEntry = ::readdir(folder.get())) {
        char* pEnd = nullptr;
        const unsigned long nFd = std::strtoul(pEntry->d_name, &pEnd, 10);
        if (pEnd == pEntry->d_name || *pEnd != '\0' || static_cast<long>(nFd) == nOwn)
            continue;
        if (nFd < nLimit)
            ++rnOpen;
    }
    return true;
}

}  // namespace

std::string AfxTooFewDescriptors(std::size_t nNeeded, const std::string& what)
{
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return {};
    std::size_t nOpen = 0;
    if (!CountOpenBelow(limit.rlim_cur, nOpen))
        return {};
    const std::size_t nFree = static_cast<std::size_t>(limit.rlim_cur) - std::min<std::size_t>(nOpen, limit.rlim_cur);
    if (nFree >= nNeeded)
        return {};
    return "only " + std::to_string(nFree) + " of the " + std::to_string(limit.rlim_cur) +
           " file descriptors that ulimit -n allows are free; " + what + " needs " + std::to_string(nNeeded);
}
