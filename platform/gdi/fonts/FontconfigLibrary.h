// fontconfig, loaded when a face's file is first looked up rather than at every start (private to
// the fonts folder): most runs find their faces in the font-file cache and need none of it, and
// the library and those it loads cost a start about 0.4 ms to map. In a process that has it
// already, the GUI layer's, it is that same library, so a configuration made current here is the
// one the GUI layer draws with.
#pragma once

#include <fontconfig/fontconfig.h>

// clang-format off
#define SINELOG_FONTCONFIG_FUNCTIONS(F) \
    F(FcCacheCopySet) \
    F(FcCacheNumSubdir) \
    F(FcCacheSubdir) \
    F(FcConfigCreate) \
    F(FcConfigDestroy) \
    F(FcConfigGetCurrent) \
    F(FcConfigGetFontDirs) \
    F(FcConfigParseAndLoadFromMemory) \
    F(FcConfigSetCurrent) \
    F(FcConfigSubstitute) \
    F(FcDefaultSubstitute) \
    F(FcDirCacheLoad) \
    F(FcDirCacheUnload) \
    F(FcFontMatch) \
    F(FcFontSetAdd) \
    F(FcFontSetCreate) \
    F(FcFontSetDestroy) \
    F(FcFontSetMatch) \
    F(FcPatternAddBool) \
    F(FcPatternAddInteger) \
    F(FcPatternAddString) \
    F(FcPatternCreate) \
    F(FcPatternDestroy) \
    F(FcPatternGetInteger) \
    F(FcPatternGetString) \
    F(FcStrCmpIgnoreCase) \
    F(FcStrListDone) \
    F(FcStrListNext)
// clang-format on

namespace fonts {

// The functions the lookup calls, each named as fontconfig names it.
struct FontconfigLibrary {
#define SINELOG_FONTCONFIG_POINTER(name) decltype(&::name) name = nullptr;
    SINELOG_FONTCONFIG_FUNCTIONS(SINELOG_FONTCONFIG_POINTER)
#undef SINELOG_FONTCONFIG_POINTER
};

// The library, loaded the first time; null when it or one of its functions is not there, after
// which no face is found through it. Safe on any thread.
const FontconfigLibrary* Fontconfig();

}  // namespace fonts
