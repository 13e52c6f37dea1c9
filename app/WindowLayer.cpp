#include "WindowLayer.h"

#include <filesystem>
#include <string>
#include <system_error>

#include <dlfcn.h>

#include "HeadlessText.h"

namespace {

// Where the module lies relative to the executable's folder once installed, and its file name;
// both come from the build.
constexpr const char* kInstalledFolder = SINELOG_WINDOW_MODULE_FOLDER;
constexpr const char* kModuleName = SINELOG_WINDOW_MODULE_NAME;

std::filesystem::path ExecutableFolder()
{
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path();
}

}  // namespace

int RunWindowLayer(int argc, char* argv[])
{
    const std::filesystem::path folder = ExecutableFolder();
    if (folder.empty())
        return ReportHeadlessError("cannot find the program's own folder (/proc/self/exe)");
    const std::filesystem::path candidates[] = {folder / kInstalledFolder / kModuleName, folder / kModuleName};
    std::string problem;
    for (const std::filesystem::path& candidate : candidates) {
        std::error_code ec;
        if (!std::filesystem::exists(candidate, ec))
            continue;
        // Bound at once, so that a broken installation fails here in one line and not at some
        // later call; the handle stays open until the process ends.
        void* module = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            problem = "cannot load '" + candidate.string() + "': " + ::dlerror();
            break;
        }
        auto* entry = reinterpret_cast<SinelogWindowMainFunction*>(::dlsym(module, kWindowMainSymbol));
        if (!entry) {
            problem = "cannot load '" + candidate.string() + "': it has no " + kWindowMainSymbol;
            break;
        }
        return entry(argc, argv);
    }
    if (problem.empty())
        problem =
            "cannot find the program's window module '" + (folder / kInstalledFolder / kModuleName).string() + "'";
    return ReportHeadlessError(problem.c_str());
}
