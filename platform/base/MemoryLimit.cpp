#include "MemoryLimit.h"

#include <sys/mman.h>
#include <sys/resource.h>

namespace {

bool IsLimited(int nResource, rlim_t& rLimit)
{
    struct rlimit limit {};
    if (::getrlimit(nResource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return false;
    rLimit = limit.rlim_cur;
    return true;
}

}  // namespace

std::string AfxMemoryLimitText()
{
    rlim_t address = 0;
    rlim_t data = 0;
    const bool bAddress = IsLimited(RLIMIT_AS, address);
    const bool bData = IsLimited(RLIMIT_DATA, data);
    if (!bAddress && !bData)
        return {};
    // The shell's ulimit counts both in KiB.
    const bool bAddressIsLower = bAddress && (!bData || address <= data);
    const rlim_t nKiB = (bAddressIsLower ? address : data) / 1024;
    return "the memory limit of " + std::to_string(nKiB) + " KiB (ulimit " + (bAddressIsLower ? "-v" : "-d") + ")";
}

bool AfxMemoryAvailable(std::size_t nBytes)
{
    rlim_t limit = 0;
    if (!IsLimited(RLIMIT_AS, limit) && !IsLimited(RLIMIT_DATA, limit))
        return true;
    // A private writable mapping counts against both limits; reserved without backing, it is
    // never touched and costs neither memory nor swap.
    void* pBlock = ::mmap(nullptr, nBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (pBlock == MAP_FAILED)
        return false;
    ::munmap(pBlock, nBytes);
    return true;
}
