#include "FontconfigLibrary.h"

#include <dlfcn.h>

namespace fonts {

const FontconfigLibrary* Fontconfig()
{
    // The library stays loaded for the life of the process, as a linked one would.
    static const FontconfigLibrary* const library = []() -> const FontconfigLibrary* {
        void* handle = ::dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return nullptr;
        static FontconfigLibrary functions;
        bool bAll = true;
#define SINELOG_FONTCONFIG_LOOKUP(name)                                                   \
    functions.name = reinterpret_cast<decltype(&::name)>(::dlsym(handle, #name));         \
    bAll = bAll && functions.name != nullptr;
        SINELOG_FONTCONFIG_FUNCTIONS(SINELOG_FONTCONFIG_LOOKUP)
#undef SINELOG_FONTCONFIG_LOOKUP
        return bAll ? &functions : nullptr;
    }();
    return library;
}

}  // namespace fonts
