/*
 * Fills one process-wide table with the addresses of the fontconfig functions, all named by a
 * single macro list, on the first call to Fontconfig.
 */
#include "FontconfigLibrary.h"

#include "LibraryFunctions.h"

namespace fonts {

const FontconfigLibrary* Fontconfig()
{
    static constexpr const char* kNames[] = {
#define SINELOG_FONTCONFIG_NAME(name) #name,
        SINELOG_FONTCONFIG_FUNCTIONS(SINELOG_FONTCONFIG_NAME)
#undef SINELOG_FONTCONFIG_NAME
    };
    static const FontconfigLibrary* const library = AfxLibraryTable<FontconfigLibrary>(
        "libfontconfig.so.1", kNames, [](FontconfigLibrary& rTable, std::span<void* const> addresses) {
            // The names and these assignments expand from the same list, so the nth address
            // belongs to the nth member.
            std::size_t next = 0;
#define SINELOG_FONTCONFIG_SLOT(name) rTable.name = reinterpret_cast<decltype(&::name)>(addresses[next++]);
            SINELOG_FONTCONFIG_FUNCTIONS(SINELOG_FONTCONFIG_SLOT)
#undef SINELOG_FONTCONFIG_SLOT
        });
    return library;
}

}  // namespace fonts
