#include "RecentFileStore.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "AfxTypes.h"
#include "AtomicFile.h"
#include "FileKind.h"
#include "RecentFileList.h"

namespace {

// Closes the descriptor it holds when it goes.
struct FileDescriptor {
    explicit FileDescriptor(int nFd) : fd(nFd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    const int fd;
};

// The regular file the settings at path are kept in: path itself, or the file its symbolic
// link leads to; nothing, with the reason, when that is anything else.
std::optional<std::string> SettingsTarget(const std::string& path, std::string& rReason)
{
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0) {
        // Absent, or in a folder that is absent: the file is made by the first save.
        if (errno == ENOENT || errno == ENOTDIR)
            return path;
        rReason = AfxReasonOfErrno(errno);
        return std::nullopt;
    }
    if (!S_ISLNK(link.st_mode)) {
        if (S_ISREG(link.st_mode))
            return path;
        rReason = AfxReasonOfFileKind(link.st_mode);
        return std::nullopt;
    }
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    struct stat target {};
    if (!resolved || ::stat(resolved.get(), &target) != 0) {
        rReason = errno == ENOENT ? "it is a symbolic link to a file that does not exist"
                                  : "its symbolic link cannot be followed: " + AfxReasonOfErrno(errno);
        return std::nullopt;
    }
    if (!S_ISREG(target.st_mode)) {
        rReason =
            std::string("it is a symbolic link to ") + AfxNameOfFileKind(target.st_mode) + ", not to a regular file";
        return std::nullopt;
    }
    const std::string folder = std::filesystem::path(resolved.get()).parent_path().string();
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        rReason = "it is a symbolic link into a folder that cannot be written";
        return std::nullopt;
    }
    return std::string(resolved.get());
}

// The whole of a regular file, opened so that a pipe or device put there meanwhile can neither
// block nor be read.
BOOL ReadRegularFile(const std::string& path, std::string& rContents, std::string& rReason)
{
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
    const int fd = file.fd;
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return TRUE;
        rReason = AfxReasonOfErrno(errno);
        return FALSE;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        rReason = AfxReasonOfFileKind(info.st_mode);
        return FALSE;
    }
    char buffer[65536];
    for (;;) {
        const ssize_t nRead = ::read(fd, buffer, sizeof buffer);
        if (nRead == 0)
            return TRUE;
        if (nRead < 0 && errno == EINTR)
            continue;
        if (nRead < 0) {
            rReason = AfxReasonOfErrno(errno);
            return FALSE;
        }
        rContents.append(buffer, static_cast<std::size_t>(nRead));
    }
}

}  // namespace

FileResult AfxReadRecentFiles(const std::string& settingsPath, unsigned nMax, std::vector<std::string>& rFiles)
{
    rFiles.clear();
    std::string reason;
    const std::optional<std::string> target = SettingsTarget(settingsPath, reason);
    std::string contents;
    if (!target || !ReadRegularFile(*target, contents, reason))
        return FileResult::Failure(reason, FileFailure::Target);
    rFiles = AfxParseRecentFileList(contents, nMax);
    return FileResult::Success();
}

FileResult AfxWriteRecentFiles(const std::string& settingsPath, const std::vector<std::string>& files)
{
    // The file may have been changed since it was read; only a regular file is ever replaced.
    std::string reason;
    const std::optional<std::string> target = SettingsTarget(settingsPath, reason);
    std::string contents;
    if (!target || !ReadRegularFile(*target, contents, reason))
        return FileResult::Failure(reason, FileFailure::Target);
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(*target).parent_path(), error);
    if (error)
        return FileResult::Failure("its folder cannot be made: " + AfxReasonOfErrno(error.value()),
                                   FileFailure::System);
    return AfxWriteFile(*target, AfxFormatRecentFileList(contents, files));
}
