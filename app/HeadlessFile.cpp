#include "app/HeadlessFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

ExportResult Failed(const std::string& path, int error)
{
    return ExportResult::Failure("cannot write '" + path + "': " + std::strerror(error));
}

// Writes everything, retrying short writes and interruptions; returns 0 or an errno value.
int WriteAll(int fd, std::string_view contents)
{
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

}  // namespace

ExportResult CheckOutputPath(const std::string& path)
{
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return ExportResult::Failure("cannot write '" + path + "': it is a directory");
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    const std::string folder = parent.empty() ? std::string(".") : parent.string();
    if (!std::filesystem::exists(folder, ec))
        return ExportResult::Failure("cannot write '" + path + "': folder '" + folder + "' does not exist");
    if (!std::filesystem::is_directory(folder, ec))
        return ExportResult::Failure("cannot write '" + path + "': '" + folder + "' is not a folder");
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return Failed(path, errno);
    return ExportResult::Success();
}

ExportResult WriteFileAtomically(const std::string& path, std::string_view contents)
{
    if (ExportResult check = CheckOutputPath(path); !check)
        return check;

    // The temporary file sits in the target's directory, so the rename never crosses file systems.
    std::string pattern = path + ".tmp-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return Failed(path, errno);
    const std::string temporary(name.data());

    int error = WriteAll(fd, contents);
    // mkstemp makes the file private; a finished table gets the usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (error == 0 && ::fchmod(fd, 0666 & ~mask) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0) {
        std::remove(temporary.c_str());
        return Failed(path, error);
    }
    return ExportResult::Success();
}
