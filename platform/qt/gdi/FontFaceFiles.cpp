#include "FontFaceFiles.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string_view>
#include <system_error>

#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

#include "AtomicFile.h"

namespace {

// Regular, italic, bold, bold italic: index (bold ? 2 : 0) + (italic ? 1 : 0).
constexpr int kStyles = 4;
using FaceFiles = std::array<std::string, kStyles>;

// The cache's first line; a file that does not begin with it is not used. It names the family, so
// a program that falls back to another one looks its faces up afresh.
std::string CacheHeader()
{
    return std::string("font files 1 ") + kFallbackFamily;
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

// Each style's line is "IDENTITY|PATH"; the path comes last, so it may hold any character but a
// line feed.
bool ReadCache(const std::string& cachePath, FaceFiles& rFiles)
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
    for (std::string& rPath : rFiles) {
        if (!std::getline(lines, line))
            return false;
        const std::size_t bar = line.find('|');
        if (bar == std::string::npos)
            return false;
        rPath = line.substr(bar + 1);
        if (rPath.empty() || FileIdentity(rPath) != line.substr(0, bar))
            return false;
    }
    return true;
}

void WriteCache(const std::string& cachePath, const FaceFiles& files)
{
    if (cachePath.empty())
        return;
    std::string text = CacheHeader() + "\n";
    for (const std::string& path : files) {
        const std::string identity = FileIdentity(path);
        if (identity.empty() || path.find('\n') != std::string::npos)
            return;
        text += identity + "|" + path + "\n";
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

const FaceFiles& Files()
{
    static const FaceFiles files = [] {
        FaceFiles found;
        const std::string cachePath = FontCachePath();
        if (ReadCache(cachePath, found))
            return found;
        found = LookUp();
        WriteCache(cachePath, found);
        return found;
    }();
    return files;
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
