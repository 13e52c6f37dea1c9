// A system library opened by its soname when a caller first needs it, rather than mapped at every
// start, and its functions looked up by name.
#pragma once

#include <span>
#include <vector>

// Opens the library (the very one already in the process, if it is) and sets each of slots to the
// address of the function names gives at the same index. False, with the slots left as they
// were, when the library or any name is not there; the library then stays closed. Safe on any
// thread.
bool AfxOpenLibraryFunctions(const char* soname, std::span<const char* const> names, std::span<void*> slots);

// A table of a library's functions, Table a struct of typed pointers that assign fills from the
// addresses in names' order: the one table of that type, or null when the library or a function
// is not there. Meant to be called once, from the initialiser of a function's static.
template <typename Table>
const Table* AfxLibraryTable(const char* soname, std::span<const char* const> names,
                             void (*assign)(Table& rTable, std::span<void* const> addresses))
{
    std::vector<void*> addresses(names.size());
    if (!AfxOpenLibraryFunctions(soname, names, addresses))
        return nullptr;
    static Table table;
    assign(table, addresses);
    return &table;
}
