// FreeType, loaded when text is first drawn from a face's file rather than at every start (private
// to the fonts folder): the text commands and an SVG export draw no glyph, and the library and
// those it loads cost a start about 0.3 ms to map.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

// clang-format off
#define SINELOG_FREETYPE_FUNCTIONS(F) \
    F(FT_Done_Face) \
    F(FT_Done_FreeType) \
    F(FT_Get_Advance) \
    F(FT_Get_Char_Index) \
    F(FT_Init_FreeType) \
    F(FT_Load_Glyph) \
    F(FT_New_Face) \
    F(FT_Outline_Get_Bitmap) \
    F(FT_Outline_Get_CBox) \
    F(FT_Outline_Translate) \
    F(FT_Set_Pixel_Sizes)
// clang-format on

namespace fonts {

// The functions text drawing calls, each named as FreeType names it.
struct FreetypeLibrary {
#define SINELOG_FREETYPE_POINTER(name) decltype(&::name) name = nullptr;
    SINELOG_FREETYPE_FUNCTIONS(SINELOG_FREETYPE_POINTER)
#undef SINELOG_FREETYPE_POINTER
};

// The library, loaded the first time; null when it or one of its functions is not there, after
// which no text is drawn through it. Safe on any thread.
const FreetypeLibrary* Freetype();

}  // namespace fonts
