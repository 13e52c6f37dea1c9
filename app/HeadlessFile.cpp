/*
 * Tests whether an output path can be written, and writes whole files. The write repeats the test
 * first, so a missing or unwritable folder gets the same message from both functions, naming the
 * path the caller passed even when a link leads elsewhere.
 */
#include "HeadlessFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <unistd.h>

#include "AtomicFile.h"

FileResult CheckOutputPath(const std::string& path)
{
    // Through symbolic links, the file that will really be replaced, and the folder it is in.
    std::string target;
    if (const FileResult resolved = AfxResolveWriteTarget(path, target); !resolved)
        return resolved.Concerning("cannot write '" + path + "'");
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(target).parent_path();
    // A target such as plot.svg has no parent part, so the current folder is tested instead of an
    // empty path.
    const std::string folder = parent.empty() ? std::string(".") : parent.string();
    if (!std::filesystem::exists(folder, ec))
        return FileResult::Failure("cannot write '" + path + "': folder '" + folder + "' does not exist");
    if (!std::filesystem::is_directory(folder, ec))
        return FileResult::Failure("cannot write '" + path + "': '" + folder + "' is not a folder");
    // Creating or renaming an entry in a folder takes write and search permission together.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return FileResult::Failure("cannot write '" + path + "': " + std::strerror(errno), FileFailure::System);
    return FileResult::Success();
}

FileResult WriteFileAtomically(const std::string& path, std::string_view contents)
{
    if (FileResult check = CheckOutputPath(path); !check)
        return check;
    return AfxWriteFile(path, contents).Concerning("cannot write '" + path + "'");
}
