#include "FontFaceFiles.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <string_view>
#include <system_error>

#include <fontconfig/fontconfig.h>
#include <link.h>
#include <sys/stat.h>

#include "AtomicFile.h"

namespace {

// Regular, italic, bold, bold italic: index (bold ? 2 : 0) + (italic ? 1 : 0).
constexpr int kStyles = 4;
using FaceFiles = std::array<std::string, kStyles>;
// A face's cell height per pixel of em size; 0 where none is known.
using CellRatios = std::array<double, kStyles>;

// The cache's first line; a file that does not begin with it is not used. It names the family, so
// a program that falls back to another one looks its faces up afresh.
std::string CacheHeader()
{
    return std::string("font files 2 ") + kFallbackFamily;
}

// The identity a file keeps until it is replaced or changed.
std::string FileIdentity(const std::string& path)
{
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    std::ostringstream identity;
    identity << st.st_dev << ' ' << st.st_ino << ' ' << st.st_size << ' ' << st.st_mtim.tv_sec << ' '
             << st.st_mtim.tv_nsec;
    return identity.str();
}

// The libraries that measure a face's cell, Qt's GUI library and FreeType, as this process loaded
// them: a ratio remembered under other ones is measured again. Empty when either is not found.
std::string MeasuringLibraries()
{
    struct Found {
        std::string gui;
        std::string freetype;
    } found;
    ::dl_iterate_phdr(
        [](dl_phdr_info* pInfo, std::size_t, void* pData) {
            auto& rFound = *static_cast<Found*>(pData);
            const std::string_view name = pInfo->dlpi_name != nullptr ? pInfo->dlpi_name : "";
            if (rFound.gui.empty() && name.find("/libQt6Gui.so") != std::string_view::npos)
                rFound.gui = FileIdentity(std::string(name));
            if (rFound.freetype.empty() && name.find("/libfreetype.so") != std::string_view::npos)
                rFound.freetype = FileIdentity(std::string(name));
            return 0;
        },
        &found);
    if (found.gui.empty() || found.freetype.empty())
        return {};
    return "libs " + found.gui + ";" + found.freetype;
}

// After the header, the measuring libraries' line, then each style's line "IDENTITY|RATIO|PATH";
// the path comes last, so it may hold any character but a line feed. Ratios remembered under
// other libraries are read as unknown.
bool ReadCache(const std::string& cachePath, const std::string& libraries, FaceFiles& rFiles, CellRatios& rRatios)
{
    if (cachePath.empty())
        return false;
    std::FILE* file = std::fopen(cachePath.c_str(), "rb");
    if (!file)
        return false;
    std::string text(4096, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), file));
    std::fclose(file);
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != CacheHeader())
        return false;
    if (!std::getline(lines, line))
        return false;
    const bool bSameLibraries = !libraries.empty() && line == libraries;
    for (int index = 0; index < kStyles; ++index) {
        if (!std::getline(lines, line))
            return false;
        const std::size_t bar = line.find('|');
        const std::size_t second = bar == std::string::npos ? bar : line.find('|', bar + 1);
        if (second == std::string::npos)
            return false;
        rFiles[index] = line.substr(second + 1);
        if (rFiles[index].empty() || FileIdentity(rFiles[index]) != line.substr(0, bar))
            return false;
        // Written and read the same whatever the locale: a window reads it after Qt has set the
        // user's, a headless run before.
        const char* pRatio = line.data() + bar + 1;
        const char* pRatioEnd = line.data() + second;
        double value = 0;
        const std::from_chars_result parsed = std::from_chars(pRatio, pRatioEnd, value);
        const bool bNumber =
            pRatio != pRatioEnd && parsed.ec == std::errc() && parsed.ptr == pRatioEnd && std::isfinite(value);
        rRatios[index] = bSameLibraries && bNumber && value > 0 ? value : 0;
    }
    return true;
}

void WriteCache(const std::string& cachePath, const std::string& libraries, const FaceFiles& files,
                const CellRatios& ratios)
{
    if (cachePath.empty())
        return;
    std::string text = CacheHeader() + "\n" + libraries + "\n";
    for (int index = 0; index < kStyles; ++index) {
        const std::string& path = files[index];
        const std::string identity = FileIdentity(path);
        if (identity.empty() || path.find('\n') != std::string::npos)
            return;
        // The shortest form that reads back as the same number.
        char ratio[32];
        const std::to_chars_result written = std::to_chars(ratio, ratio + sizeof ratio, ratios[index]);
        if (written.ec != std::errc())
            return;
        text += identity + "|" + std::string(ratio, written.ptr) + "|" + path + "\n";
    }
    // The cache only saves time: a folder that cannot be made or a failed write changes nothing.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(cachePath).parent_path(), ec);
    if (!ec)
        (void)AfxWriteFile(cachePath, text);
}

// Asks fontconfig for the closest face of the family in each style, with its whole configuration.
FaceFiles LookUp()
{
    FaceFiles files;
    FcConfig* config = FcConfigGetCurrent();
    for (int index = 0; index < kStyles; ++index) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFallbackFamily));
        FcPatternAddInteger(pattern, FC_WEIGHT, index >= 2 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, index % 2 ? FC_SLANT_OBLIQUE : FC_SLANT_ROMAN);
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
                files[index] = reinterpret_cast<const char*>(file);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    return files;
}

// What the cache holds for this process: the face files, found once, and the ratios, filled in
// as they are measured.
struct Remembered {
    Remembered()
    {
        if (ReadCache(cachePath, libraries, files, ratios))
            return;
        files = LookUp();
        ratios = {};
        WriteCache(cachePath, libraries, files, ratios);
    }

    const std::string cachePath = FontCachePath();
    const std::string libraries = MeasuringLibraries();
    FaceFiles files;
    std::mutex mutex;
    CellRatios ratios{};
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

std::string FontCachePath()
{
    namespace fs = std::filesystem;
    const char* cacheHome = std::getenv("XDG_CACHE_HOME");
    fs::path folder;
    if (cacheHome && fs::path(cacheHome).is_absolute()) {
        folder = cacheHome;
    } else if (const char* home = std::getenv("HOME"); home && fs::path(home).is_absolute()) {
        folder = fs::path(home) / ".cache";
    } else {
        return {};
    }
    return (folder / program_invocation_short_name / "font-files").string();
}

std::string FallbackFaceFile(bool bold, bool italic)
{
    return Files()[(bold ? 2 : 0) + (italic ? 1 : 0)];
}

double AfxRememberedCellRatio(bool bold, bool italic)
{
    Remembered& cache = Cache();
    const std::lock_guard lock(cache.mutex);
    return cache.ratios[(bold ? 2 : 0) + (italic ? 1 : 0)];
}

void AfxRememberCellRatio(bool bold, bool italic, double ratio)
{
    Remembered& cache = Cache();
    // Without the measuring libraries' identities a ratio could not be told from a stale one.
    if (cache.libraries.empty() || !(ratio > 0) || !std::isfinite(ratio))
        return;
    const std::lock_guard lock(cache.mutex);
    double& rKnown = cache.ratios[(bold ? 2 : 0) + (italic ? 1 : 0)];
    if (rKnown == ratio)
        return;
    rKnown = ratio;
    WriteCache(cache.cachePath, cache.libraries, cache.files, cache.ratios);
}

bool UseFallbackFacesAlone()
{
    const FaceFiles& files = Files();
    for (const std::string& path : files) {
        if (path.empty())
            return false;
    }
    // Even right after a lookup, so that every run draws through the same configuration.
    FcConfig* config = FcConfigCreate();
    if (!config)
        return false;
    // The current configuration takes the reference; the faces are added to it by file later.
    if (!FcConfigSetCurrent(config)) {
        FcConfigDestroy(config);
        return false;
    }
    FcConfigDestroy(config);
    return true;
}
