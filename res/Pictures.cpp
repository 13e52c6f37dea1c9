// Bitmaps and icon groups: complete BMP and ICO file images, embedded at build time.
#include "res/ResourceTables.h"

std::span<const BinaryResource> SinelogBitmaps()
{
    return {};
}

std::span<const BinaryResource> SinelogIcons()
{
    return {};
}
