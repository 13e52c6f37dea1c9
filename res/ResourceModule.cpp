// Gathers the resource tables into the one module the framework searches by id.
#include "ResourceModule.h"

#include "ResourceTables.h"

const ResourceModule& AfxGetResourceModule()
{
    // Built on first use, so a lookup from any static initialiser already sees complete tables.
    static const ResourceModule module = {
        SinelogMenus(),    SinelogAccelerators(), SinelogStrings(), SinelogDialogs(),
        SinelogToolbars(), SinelogBitmaps(),      SinelogIcons(),   &SinelogVersion(),
    };
    return module;
}
