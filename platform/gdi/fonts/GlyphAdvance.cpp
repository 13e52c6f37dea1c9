#include "GlyphAdvance.h"

#include "FreetypeLibrary.h"

std::int64_t GlyphAdvance(FT_Face face, FT_UInt glyph)
{
    FT_Fixed advance = 0;
    // Unhinted, the advance comes scaled in 16.16 straight from the metrics, without loading the outline.
    // Called with a face open, so with FreeType loaded.
    if (fonts::Freetype()->FT_Get_Advance(face, glyph, FT_LOAD_NO_HINTING, &advance) != 0 || advance < 0)
        return 0;
    return static_cast<std::int64_t>(advance) / 1024;
}
