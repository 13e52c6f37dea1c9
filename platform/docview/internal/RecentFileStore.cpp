#include "RecentFileStore.h"

#include <algorithm>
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
        rReason = file_words::ReasonOfErrno(errno);
        return std::nullopt;
    }
    if (!S_ISLNK(link.st_mode)) {
        if (S_ISREG(link.st_mode))
            return path;
        rReason = file_words::ReasonOfKind(link.st_mode);
        return std::nullopt;
    }
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    struct stat target {};
    if (!resolved || ::stat(resolved.get(), &target) != 0) {
        rReason = errno == ENOENT ? "it is a symbolic link to a file that does not exist"
                                  : "its symbolic link cannot be followed: " + file_words::ReasonOfErrno(errno);
        return std::nullopt;
    }
    if (!S_ISREG(target.st_mode)) {
        rReason = std::string("it is a symbolic link to ") + file_words::NameOfKind(target.st_mode) +
                  ", not to a regular file";
        return std::nullopt;
    }
    const std::string folder = std::filesystem::path(resolved.get()).parent_path().string();
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        rReason = "it is a symbolic link into a folder that cannot be written";
        return std::nullopt;
    }
    return std::string(resolved.get());
}

// The first nMax bytes of a regular file, opened so that a pipe or device put there meanwhile can
// neither block nor be read; rbCut tells whether the file holds more.
BOOL ReadRegularFile(const std::string& path, std::size_t nMax, std::string& rContents, bool& rbCut,
                     std::string& rReason)
{
    rbCut = false;
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
    const int fd = file.fd;
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return TRUE;
        rReason = file_words::ReasonOfErrno(errno);
        return FALSE;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        rReason = file_words::ReasonOfKind(info.st_mode);
        return FALSE;
    }
    char buffer[65536];
    for (;;) {
        // One byte past the bound tells a file of exactly nMax bytes from a longer one.
        const std::size_t nWanted = std::min(sizeof buffer, nMax + 1 - rContents.size());
        const ssize_t nRead = ::read(fd, buffer, nWanted);
        if (nRead == 0)
            return TRUE;
        if (nRead < 0 && errno == EINTR)
            continue;
        if (nRead < 0) {
            rReason = file_words::ReasonOfErrno(errno);
            return FALSE;
        }
        rContents.append(buffer, static_cast<std::size_t>(nRead));
        if (rContents.size() > nMax) {
            // A line cut at the bound could read as another path than the one written.
            const std::size_t nLastLineEnd = rContents.rfind('\n', nMax - 1);
            rContents.resize(nLastLineEnd == std::string::npos ? 0 : nLastLineEnd + 1);
            rbCut = true;
            return TRUE;
        }
    }
}

}  // namespace

std::string recent_files::SettingsBoundText()
{
    return std::to_string(kMaxSettingsBytes >> 20) + " MiB";
}

FileResult recent_files::Read(const std::string& settingsPath, unsigned nMax, std::vector<std::string>& rFiles,
                              bool& rbCut)
{
    rFiles.clear();
    rbCut = false;
    std::string reason;
    const std::optional<std::string> target = SettingsTarget(settingsPath, reason);
    std::string contents;
    if (!target || !ReadRegularFile(*target, kMaxSettingsBytes, contents, rbCut, reason))
        return FileResult::Failure(reason, FileFailure::Target);
    rFiles = recent_files::Parse(contents, nMax);
    return FileResult::Success();
}

FileResult recent_files::Update(const std::string& settingsPath, unsigned nMax,
                                const std::function<void(std::vector<std::string>&)>& change,
                                std::vector<std::string>& rFiles)
{
    // The file may have been changed since it was read; only a regular file is ever replaced.
    std::string reason;
    const std::optional<std::string> target = SettingsTarget(settingsPath, reason);
    std::string contents;
    bool bCut = false;
    if (!target || !ReadRegularFile(*target, kMaxSettingsBytes, contents, bCut, reason))
        return FileResult::Failure(reason, FileFailure::Target);
    if (bCut)
        return FileResult::Failure("it is larger than " + recent_files::SettingsBoundText(), FileFailure::Target);
    std::vector<std::string> files = recent_files::Parse(contents, nMax);
    const std::vector<std::string> before = files;
    if (change)
        change(files);
    if (files == before && !contents.empty()) {
        rFiles = std::move(files);
        return FileResult::Success();
    }
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(*target).parent_path(), error);
    if (error)
        return FileResult::Failure("its folder cannot be made: " + file_words::ReasonOfErrno(error.value()),
                                   FileFailure::System);
    if (FileResult written = AfxWriteFile(*target, recent_files::Format(contents, files)); !written)
        return written;
    rFiles = std::move(files);
    return FileResult::Success();
}
