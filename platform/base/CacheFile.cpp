/*
 * Finds, reads and replaces the program's cache files, and describes a file in a string that
 * changes with it. Reading checks the file type both before and after opening, and reports each
 * failure as no value. Storing makes the folders first, clears away whatever is not a regular
 * file, then hands the text to AfxWriteCacheFile.
 */
#include "CacheFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "AtomicFile.h"

std::string AfxCacheFilePath(const std::string& name)
{
    namespace fs = std::filesystem;
    const char* cacheHome = std::getenv("XDG_CACHE_HOME");
    fs::path folder;
    // An empty or relative value is not absolute, so it falls through to HOME.
    if (cacheHome && fs::path(cacheHome).is_absolute()) {
        folder = cacheHome;
    } else if (const char* home = std::getenv("HOME"); home && fs::path(home).is_absolute()) {
        folder = fs::path(home) / ".cache";
    } else {
        return {};
    }
    return (folder / program_invocation_short_name / name).string();
}

std::optional<std::string> AfxReadCacheFile(const std::string& path, std::size_t nMaxSize)
{
    // A device is not even opened, since opening some has effects of its own.
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0 || !S_ISREG(link.st_mode))
        return std::nullopt;
    // The path may change after lstat, so O_NOFOLLOW refuses a link put there since, O_NONBLOCK
    // keeps a pipe without a writer from stalling the open, and fstat checks what was really
    // opened.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0)
        return std::nullopt;
    std::optional<std::string> text;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 0 &&
        static_cast<std::uintmax_t>(info.st_size) <= nMaxSize) {
        // One byte more than a cache may hold tells a file that grew meanwhile from a whole one.
        std::string buffer(nMaxSize + 1, '\0');
        std::size_t nHave = 0;
        for (;;) {
            const ssize_t nRead = ::read(fd, buffer.data() + nHave, buffer.size() - nHave);
            if (nRead < 0 && errno == EINTR)
                continue;
            if (nRead < 0)
                break;
            nHave += static_cast<std::size_t>(nRead);
            // With nMaxSize 10 the buffer holds 11 bytes; a file grown to 11 or more fills it,
            // nHave exceeds 10 and text stays empty.
            if (nRead == 0 || nHave == buffer.size()) {
                if (nHave <= nMaxSize)
                    text = buffer.substr(0, nHave);
                break;
            }
        }
    }
    ::close(fd);
    return text;
}

void AfxStoreCacheFile(const std::string& path, const std::string& text)
{
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (ec)
        return;
    struct stat link {};
    // lstat looks at a link itself and unlink removes only the link, so its target is untouched.
    if (::lstat(path.c_str(), &link) == 0 && !S_ISREG(link.st_mode)) {
        if (S_ISDIR(link.st_mode) || ::unlink(path.c_str()) != 0)
            return;
    }
    (void)AfxWriteCacheFile(path, text);
}

std::string AfxFileIdentity(const std::string& path)
{
    struct stat st {};
    // Unlike the reader, stat follows links, so the identity is that of the target.
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    std::ostringstream identity;
    identity << st.st_dev << ' ' << st.st_ino << ' ' << st.st_size << ' ' << st.st_mtim.tv_sec << ' '
             << st.st_mtim.tv_nsec;
    return identity.str();
}
