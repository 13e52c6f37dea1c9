#include "ProgramModules.h"

#include <filesystem>
#include <string>
#include <system_error>

#include <dlfcn.h>

#include "HeadlessText.h"
#include "MemoryLimit.h"

namespace {

// Where the modules lie relative to the executable's folder once installed; from the build.
constexpr const char* kInstalledFolder = SINELOG_MODULE_FOLDER;
constexpr const char* kExportModuleFile = SINELOG_EXPORT_MODULE_FILE;
constexpr const char* kWindowModuleFile = SINELOG_WINDOW_MODULE_FILE;

// Why the loader could not load a module: under a memory limit, mapping its libraries is what
// fails first, and the loader's own words do not say why.
std::string LoadFailure(const std::string& loaderReason)
{
    const std::string limit = AfxMemoryLimitText();
    if (limit.empty() || loaderReason.find("failed to map segment") == std::string::npos)
        return loaderReason;
    return "not enough memory within " + limit + " (" + loaderReason + ")";
}

std::filesystem::path ExecutableFolder()
{
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path();
}

}  // namespace

int RunProgramModule(ProgramModule module, int argc, char* argv[])
{
    const char* name = module == ProgramModule::Export ? kExportModuleFile : kWindowModuleFile;
    const std::filesystem::path folder = ExecutableFolder();
    if (folder.empty())
        return ReportHeadlessError("cannot find the program's own folder (/proc/self/exe)");
    const std::filesystem::path candidates[] = {folder / kInstalledFolder / name, folder / name};
    std::string problem;
    for (const std::filesystem::path& candidate : candidates) {
        std::error_code ec;
        if (!std::filesystem::exists(candidate, ec))
            continue;
        // Bound at once, so that a broken installation fails here in one line and not at some
        // later call; the handle stays open until the process ends.
        void* handle = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            problem = "cannot load '" + candidate.string() + "': " + LoadFailure(::dlerror());
            break;
        }
        auto* entry = reinterpret_cast<SinelogModuleMainFunction*>(::dlsym(handle, kModuleMainSymbol));
        if (!entry) {
            problem = "cannot load '" + candidate.string() + "': it has no " + kModuleMainSymbol;
            break;
        }
        return entry(argc, argv);
    }
    if (problem.empty())
        problem = "cannot find the program's module '" + (folder / kInstalledFolder / name).string() + "'";
    return ReportHeadlessError(problem.c_str());
}
