#include "HeadlessFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <unistd.h>

#include "AtomicFile.h"

ExportResult CheckOutputPath(const std::string& path)
{
    // Through symbolic links, the file that will really be replaced, and the folder it is in.
    std::string target;
    if (const ExportResult resolved = AfxResolveWriteTarget(path, target); !resolved)
        return ExportResult::Failure("cannot write '" + path + "': " + resolved.Message(), resolved.Kind());
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(target).parent_path();
    const std::string folder = parent.empty() ? std::string(".") : parent.string();
    if (!std::filesystem::exists(folder, ec))
        return ExportResult::Failure("cannot write '" + path + "': folder '" + folder + "' does not exist");
    if (!std::filesystem::is_directory(folder, ec))
        return ExportResult::Failure("cannot write '" + path + "': '" + folder + "' is not a folder");
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return ExportResult::Failure("cannot write '" + path + "': " + std::strerror(errno), FileFailure::System);
    return ExportResult::Success();
}

ExportResult WriteFileAtomically(const std::string& path, std::string_view contents)
{
    if (ExportResult check = CheckOutputPath(path); !check)
        return check;
    return AfxWriteFile(path, contents);
}
