#include "FontFaceFiles.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include <link.h>
#include <sys/stat.h>

#include "CacheFile.h"
#include "CFont.h"
#include "FontCacheText.h"
#include "FontFolders.h"
#include "FontconfigLibrary.h"

namespace {

// Whether cache writes wait for WriteDeferredCache.
std::atomic<bool> g_bDeferWrites{false};

// Regular, italic, bold, bold italic: index (bold ? 2 : 0) + (italic ? 1 : 0).
constexpr int kStyles = font_cache::kStyles;
using FaceFiles = std::array<std::string, kStyles>;
// A face's cell height per pixel of em size; 0 where none is known.
using CellRatios = std::array<double, kStyles>;

// The cache's first line; a file that does not begin with it is not used. It names the family, so
// a program that falls back to another one looks its faces up afresh.
std::string CacheHeader()
{
    return "font files 2 " + CFont::GetFallbackFamily();
}

// The paths of the libraries this process loaded, in load order.
std::vector<std::string> LoadedLibraries()
{
    std::vector<std::string> paths;
    ::dl_iterate_phdr(
        [](dl_phdr_info* pInfo, std::size_t, void* pData) {
            if (pInfo->dlpi_name != nullptr && pInfo->dlpi_name[0] != '\0')
                static_cast<std::vector<std::string>*>(pData)->emplace_back(pInfo->dlpi_name);
            return 0;
        },
        &paths);
    return paths;
}

// The libraries that measure a face's cell, Qt's GUI library and FreeType, as this process loaded
// them: a ratio remembered under other ones is measured again. Empty when either is not found.
std::string MeasuringLibraries()
{
    std::string gui;
    std::string freetype;
    for (const std::string& path : LoadedLibraries()) {
        if (gui.empty() && path.find("/libQt6Gui.so") != std::string::npos)
            gui = AfxFileIdentity(path);
        if (freetype.empty() && path.find("/libfreetype.so") != std::string::npos)
            freetype = AfxFileIdentity(path);
    }
    if (gui.empty() || freetype.empty())
        return {};
    return "libs " + gui + ";" + freetype;
}

// The face files and ratios of a cache whose every file is still the same file. Ratios
// remembered under other libraries are read as unknown.
bool ReadCache(const std::string& cachePath, const std::string& libraries, FaceFiles& rFiles, CellRatios& rRatios)
{
    if (cachePath.empty())
        return false;
    const std::optional<std::string> text = AfxReadCacheFile(cachePath, font_cache::kMaxSize);
    const std::optional<font_cache::Contents> contents = text ? font_cache::Parse(*text, CacheHeader()) : std::nullopt;
    if (!contents)
        return false;
    const bool bSameLibraries = !libraries.empty() && contents->libraries == libraries;
    for (int index = 0; index < kStyles; ++index) {
        const font_cache::Face& face = contents->faces[index];
        if (AfxFileIdentity(face.path) != face.identity)
            return false;
        rFiles[index] = face.path;
        rRatios[index] = bSameLibraries ? face.cellRatio : 0;
    }
    return true;
}

void WriteCache(const std::string& cachePath, const std::string& libraries, const FaceFiles& files,
                const CellRatios& ratios)
{
    if (cachePath.empty())
        return;
    font_cache::Contents contents;
    contents.libraries = libraries;
    for (int index = 0; index < kStyles; ++index)
        contents.faces[index] = {AfxFileIdentity(files[index]), ratios[index], files[index]};
    const std::string text = font_cache::Format(CacheHeader(), contents);
    if (text.empty())
        return;
    AfxStoreCacheFile(cachePath, text);
}

// The face in one style as asked of a configuration, with whether it is that very style of the
// family (not a stand-in of another family, weight, slant or width).
struct Match {
    std::string file;
    bool bExact = false;
};

// Among the configuration's fonts, or among those of fonts when given.
Match MatchStyle(const fonts::FontconfigLibrary& fc, FcConfig* config, FcFontSet* fonts, const std::string& family,
                 int index)
{
    const int weight = index >= 2 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
    const int slant = index % 2 ? FC_SLANT_OBLIQUE : FC_SLANT_ROMAN;
    Match found;
    FcPattern* pattern = fc.FcPatternCreate();
    fc.FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    fc.FcPatternAddInteger(pattern, FC_WEIGHT, weight);
    fc.FcPatternAddInteger(pattern, FC_SLANT, slant);
    fc.FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    fc.FcConfigSubstitute(config, pattern, FcMatchPattern);
    fc.FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match =
        fonts ? fc.FcFontSetMatch(config, &fonts, 1, pattern, &result) : fc.FcFontMatch(config, pattern, &result);
    if (match) {
        FcChar8* file = nullptr;
        if (fc.FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
            found.file = reinterpret_cast<const char*>(file);
        FcChar8* matchFamily = nullptr;
        int matchWeight = -1, matchSlant = -1, matchWidth = -1;
        found.bExact =
            fc.FcPatternGetString(match, FC_FAMILY, 0, &matchFamily) == FcResultMatch &&
            fc.FcStrCmpIgnoreCase(matchFamily, reinterpret_cast<const FcChar8*>(family.c_str())) == 0 &&
            fc.FcPatternGetInteger(match, FC_WEIGHT, 0, &matchWeight) == FcResultMatch && matchWeight == weight &&
            fc.FcPatternGetInteger(match, FC_SLANT, 0, &matchSlant) == FcResultMatch && matchSlant == slant &&
            fc.FcPatternGetInteger(match, FC_WIDTH, 0, &matchWidth) == FcResultMatch && matchWidth == FC_WIDTH_NORMAL &&
            !found.file.empty();
        fc.FcPatternDestroy(match);
    }
    fc.FcPatternDestroy(pattern);
    return found;
}

// Folders nest a few levels deep; a loop of links ends here.
constexpr int kMaxFolderDepth = 16;

// Adds the fonts of a folder and its subfolders as fontconfig's caches of them hold them; false
// when a folder that is there has no cache that is up to date. The caches are only read: a folder
// scanned here would have its cache written, and a scan that failed, under a memory limit say,
// would leave a cache of no fonts that every program on the system would then use.
bool AddCachedFonts(const fonts::FontconfigLibrary& fc, FcConfig* config, const FcChar8* folder, int depth,
                    FcFontSet* pFonts)
{
    struct stat info {};
    if (::stat(reinterpret_cast<const char*>(folder), &info) != 0)
        return true;
    if (depth > kMaxFolderDepth)
        return false;
    FcCache* cache = fc.FcDirCacheLoad(folder, config, nullptr);
    if (!cache)
        return false;
    bool bAll = true;
    if (FcFontSet* set = fc.FcCacheCopySet(cache)) {
        // The set gives each of its patterns over to the one it is added to.
        for (int i = 0; i < set->nfont && bAll; ++i) {
            if (fc.FcFontSetAdd(pFonts, set->fonts[i]))
                set->fonts[i] = nullptr;
            else
                bAll = false;
        }
        for (int i = 0; i < set->nfont; ++i) {
            if (set->fonts[i])
                fc.FcPatternDestroy(set->fonts[i]);
        }
        set->nfont = 0;
        fc.FcFontSetDestroy(set);
    } else {
        bAll = false;
    }
    for (int i = 0; i < fc.FcCacheNumSubdir(cache) && bAll; ++i)
        bAll = AddCachedFonts(fc, config, fc.FcCacheSubdir(cache, i), depth + 1, pFonts);
    fc.FcDirCacheUnload(cache);
    return bAll;
}

// The family's four faces among the system's font folders alone, read from fontconfig's caches of
// them: a few milliseconds less than reading the whole configuration. Found only when every folder
// has its cache and every style is there as itself; choosing a stand-in is left to the
// configuration's rules.
std::optional<FaceFiles> LookUpInFolders(const fonts::FontconfigLibrary& fc, const std::string& family)
{
    const std::string folders = fonts::FontFolderConfiguration();
    if (folders.empty())
        return std::nullopt;
    FcConfig* config = fc.FcConfigCreate();
    if (!config)
        return std::nullopt;
    std::optional<FaceFiles> files;
    FcFontSet* fonts = fc.FcFontSetCreate();
    if (fonts &&
        fc.FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(folders.c_str()), FcFalse)) {
        bool bAll = true;
        if (FcStrList* dirs = fc.FcConfigGetFontDirs(config)) {
            while (const FcChar8* dir = fc.FcStrListNext(dirs)) {
                if (!(bAll = AddCachedFonts(fc, config, dir, 0, fonts)))
                    break;
            }
            fc.FcStrListDone(dirs);
        } else {
            bAll = false;
        }
        if (bAll) {
            files.emplace();
            for (int index = 0; index < kStyles && files; ++index) {
                Match match = MatchStyle(fc, config, fonts, family, index);
                if (match.bExact)
                    (*files)[index] = std::move(match.file);
                else
                    files.reset();
            }
        }
    }
    if (fonts)
        fc.FcFontSetDestroy(fonts);
    fc.FcConfigDestroy(config);
    return files;
}

// Asks fontconfig for the closest face of the family in each style: among the font folders alone
// when the family is there whole, else with its whole configuration. Without fontconfig, none.
FaceFiles LookUp()
{
    FaceFiles files;
    const fonts::FontconfigLibrary* pFontconfig = fonts::Fontconfig();
    if (!pFontconfig)
        return files;
    const fonts::FontconfigLibrary& fc = *pFontconfig;
    const std::string family = CFont::GetFallbackFamily();
    if (std::optional<FaceFiles> found = LookUpInFolders(fc, family))
        return *found;
    FcConfig* config = fc.FcConfigGetCurrent();
    for (int index = 0; index < kStyles; ++index)
        files[index] = MatchStyle(fc, config, nullptr, family, index).file;
    return files;
}

// What the cache holds for this process: the face files, found once, and the ratios, filled in
// as they are measured.
struct Remembered {
    Remembered()
    {
        if (!ReadCache(cachePath, libraries, files, ratios)) {
            files = LookUp();
            ratios = {};
            Save();
        }
        made.store(this);
    }

    // Writes the cache now, or marks it for WriteDeferredCache; the caller holds the mutex or is
    // the constructor.
    void Save()
    {
        if (g_bDeferWrites.load())
            bPending = true;
        else
            WriteCache(cachePath, libraries, files, ratios);
    }

    const std::string cachePath = fonts::CachePath();
    const std::string libraries = MeasuringLibraries();
    FaceFiles files;
    std::mutex mutex;
    CellRatios ratios{};
    bool bPending = false;
    // The one made, once it is.
    static inline std::atomic<Remembered*> made{nullptr};
};

Remembered& Cache()
{
    static Remembered remembered;
    return remembered;
}

const FaceFiles& Files()
{
    return Cache().files;
}

}  // namespace

namespace fonts {

std::string CachePath()
{
    return AfxCacheFilePath("font-files");
}

std::string FallbackFaceFile(bool bold, bool italic)
{
    return Files()[(bold ? 2 : 0) + (italic ? 1 : 0)];
}

std::string OwnStyleFaceFile(bool bold, bool italic)
{
    const std::string file = FallbackFaceFile(bold, italic);
    const bool bStandsIn =
        (bold && FallbackFaceFile(false, italic) == file) || (italic && FallbackFaceFile(bold, false) == file);
    return bStandsIn ? std::string() : file;
}

double RememberedCellRatio(bool bold, bool italic)
{
    Remembered& cache = Cache();
    const std::lock_guard lock(cache.mutex);
    return cache.ratios[(bold ? 2 : 0) + (italic ? 1 : 0)];
}

void RememberCellRatio(bool bold, bool italic, double ratio)
{
    Remembered& cache = Cache();
    // Without the measuring libraries' identities a ratio could not be told from a stale one; a
    // ratio no real face has is used by this run alone, so that no later one takes it on trust.
    if (cache.libraries.empty() || !font_cache::IsCellRatio(ratio))
        return;
    const std::lock_guard lock(cache.mutex);
    double& rKnown = cache.ratios[(bold ? 2 : 0) + (italic ? 1 : 0)];
    if (rKnown == ratio)
        return;
    rKnown = ratio;
    cache.Save();
}

void DeferCacheWrites()
{
    g_bDeferWrites.store(true);
}

void WriteDeferredCache()
{
    Remembered* pCache = Remembered::made.load();
    if (!pCache)
        return;
    const std::lock_guard lock(pCache->mutex);
    if (pCache->bPending)
        WriteCache(pCache->cachePath, pCache->libraries, pCache->files, pCache->ratios);
    pCache->bPending = false;
}

bool UseFallbackFacesAlone()
{
    const FaceFiles& files = Files();
    for (const std::string& path : files) {
        if (path.empty())
            return false;
    }
    const FontconfigLibrary* pFontconfig = Fontconfig();
    if (!pFontconfig)
        return false;
    const FontconfigLibrary& fc = *pFontconfig;
    // Even right after a lookup, so that every run draws through the same configuration.
    FcConfig* config = fc.FcConfigCreate();
    if (!config)
        return false;
    // The current configuration takes the reference; the faces are added to it by file later.
    if (!fc.FcConfigSetCurrent(config)) {
        fc.FcConfigDestroy(config);
        return false;
    }
    fc.FcConfigDestroy(config);
    return true;
}

}  // namespace fonts
