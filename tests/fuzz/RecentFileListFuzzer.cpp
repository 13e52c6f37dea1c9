// The settings' recent-file list on any bytes: it never faults, keeps at most the entries
// asked for, each a plain absolute path within the system's limit, and what it reads is
// written back and read again to the same list.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "RecentFileList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr unsigned kMax = 4;
    const std::string_view ini(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> files = recent_files::Parse(ini, kMax);
    if (files.size() > kMax)
        std::abort();
    for (const std::string& file : files) {
        if (file.empty() || file[0] != '/' || file.size() >= PATH_MAX || file.find('\0') != std::string::npos)
            std::abort();
    }
    const std::string written = recent_files::Format(ini, files);
    if (recent_files::Parse(written, kMax) != files)
        std::abort();
    return 0;
}
