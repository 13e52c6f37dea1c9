#include "LibraryFunctions.h"

#include <vector>

#include <dlfcn.h>

bool AfxOpenLibraryFunctions(const char* soname, std::span<const char* const> names, std::span<void*> slots)
{
    if (names.size() != slots.size())
        return false;
    void* handle = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return false;
    std::vector<void*> found(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        found[i] = ::dlsym(handle, names[i]);
        if (!found[i]) {
            ::dlclose(handle);
            return false;
        }
    }
    // The library stays loaded for the life of the process, as a linked one would.
    for (std::size_t i = 0; i < slots.size(); ++i)
        slots[i] = found[i];
    return true;
}
