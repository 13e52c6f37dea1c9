/*
 * Fills one process-wide table with the addresses of the FreeType functions, all named by a single
 * macro list, on the first call to Freetype.
 */
#include "FreetypeLibrary.h"

#include "LibraryFunctions.h"

namespace fonts {

const FreetypeLibrary* Freetype()
{
    static constexpr const char* kNames[] = {
#define SINELOG_FREETYPE_NAME(name) #name,
        SINELOG_FREETYPE_FUNCTIONS(SINELOG_FREETYPE_NAME)
#undef SINELOG_FREETYPE_NAME
    };
    static const FreetypeLibrary* const library = AfxLibraryTable<FreetypeLibrary>(
        "libfreetype.so.6", kNames, [](FreetypeLibrary& rTable, std::span<void* const> addresses) {
            // Slots are filled in the order kNames was expanded in; both must keep using the same
            // list.
            std::size_t next = 0;
#define SINELOG_FREETYPE_SLOT(name) rTable.name = reinterpret_cast<decltype(&::name)>(addresses[next++]);
            SINELOG_FREETYPE_FUNCTIONS(SINELOG_FREETYPE_SLOT)
#undef SINELOG_FREETYPE_SLOT
        });
    return library;
}

}  // namespace fonts
