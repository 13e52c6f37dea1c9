#include "app/HeadlessFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <unistd.h>

#include "platform/AtomicFile.h"
#include "platform/FileKind.h"

namespace {

ExportResult Failed(const std::string& path, int error)
{
    return ExportResult::Failure("cannot write '" + path + "': " + std::strerror(error));
}

}  // namespace

ExportResult CheckOutputPath(const std::string& path)
{
    // Writing ends in a rename, which would put a plain file in place of a pipe or a device.
    if (const std::string reason = AfxReasonNotReplaceable(path); !reason.empty())
        return ExportResult::Failure("cannot write '" + path + "': " + reason);
    std::error_code ec;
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
    std::string reason;
    if (!AfxWriteFileAtomically(path, contents, reason))
        return ExportResult::Failure("cannot write '" + path + "': " + reason);
    return ExportResult::Success();
}
