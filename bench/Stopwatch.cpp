// Times one run of a command for the side-by-side benchmark: to its exit, or to the first paint of
// its window. Prints on one line the wall-clock seconds and the processor seconds of all the
// command's threads (for a paint, then the last grab's seconds); the interleaving and statistics
// are the script's. With --fresh-cache the command gets a new, empty XDG_CACHE_HOME under FOLDER,
// made before the clock starts and removed after it stops, as on a user's first run.
//   bench_stopwatch exit [--stdout FILE] [--fresh-cache FOLDER] -- COMMAND...
//   bench_stopwatch paint [--colour RRGGBB] [--tolerance N] [--min-pixels N]
//                         [--region X,Y,W,H] [--timeout S] [--fresh-cache FOLDER] -- COMMAND...
#include <ftw.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "FirstPaint.h"
#include "Spawn.h"

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: bench_stopwatch exit [--stdout FILE] [--fresh-cache FOLDER] -- COMMAND...\n"
                         "       bench_stopwatch paint [--colour RRGGBB] [--tolerance N] [--min-pixels N]\n"
                         "                             [--region X,Y,W,H] [--timeout S] [--fresh-cache FOLDER]\n"
                         "                             -- COMMAND...\n");
    return 2;
}

// A new empty cache folder under parent, named in the environment the command inherits; empty
// when it cannot be made.
std::string MakeFreshCache(const std::string& parent)
{
    std::string folder = parent + "/cache.XXXXXX";
    if (!mkdtemp(folder.data()) || setenv("XDG_CACHE_HOME", folder.c_str(), 1) != 0) {
        std::fprintf(stderr, "bench_stopwatch: cannot make a cache folder in %s\n", parent.c_str());
        return {};
    }
    return folder;
}

void RemoveTree(const std::string& folder)
{
    nftw(
        folder.c_str(), [](const char* path, const struct stat*, int, FTW*) { return remove(path); }, 16,
        FTW_DEPTH | FTW_PHYS);
}

int TimeExit(const std::vector<std::string>& command, const std::string& stdoutPath)
{
    const double start = MonotonicSeconds();
    const pid_t pid = SpawnQuiet(command, stdoutPath);
    if (pid < 0) {
        std::fprintf(stderr, "bench_stopwatch: cannot start %s\n", command[0].c_str());
        return 1;
    }
    double cpuSeconds = 0;
    const bool succeeded = WaitSucceeded(pid, &cpuSeconds);
    const double seconds = MonotonicSeconds() - start;
    if (!succeeded) {
        std::fprintf(stderr, "bench_stopwatch: %s failed\n", command[0].c_str());
        return 1;
    }
    std::printf("%.6f %.6f\n", seconds, cpuSeconds);
    return 0;
}

int TimePaint(const std::vector<std::string>& command, const PaintProbe& probe, double timeout)
{
    const PaintTiming timing = TimeToFirstPaint(command, probe, timeout);
    if (!timing.ok) {
        std::fprintf(stderr, "bench_stopwatch: %s: %s\n", command[0].c_str(), timing.error.c_str());
        return 1;
    }
    std::printf("%.6f %.6f %.6f\n", timing.seconds, timing.cpuSeconds, timing.grabSeconds);
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 2)
        return Usage();
    const std::string_view mode = argv[1];
    std::string stdoutPath = "/dev/null";
    std::string freshCacheParent;
    PaintProbe probe;
    double timeout = 30;
    int i = 2;
    for (; i < argc && std::string_view(argv[i]) != "--"; i += 2) {
        const std::string_view option = argv[i];
        if (i + 1 >= argc)
            return Usage();
        const char* value = argv[i + 1];
        if (option == "--stdout")
            stdoutPath = value;
        else if (option == "--fresh-cache")
            freshCacheParent = value;
        else if (option == "--colour")
            probe.rgb = static_cast<unsigned>(std::strtoul(value, nullptr, 16));
        else if (option == "--tolerance")
            probe.tolerance = std::atoi(value);
        else if (option == "--min-pixels")
            probe.minPixels = std::atoi(value);
        else if (option == "--region") {
            int x = 0, y = 0, cx = 0, cy = 0;
            if (std::sscanf(value, "%d,%d,%d,%d", &x, &y, &cx, &cy) != 4)
                return Usage();
            probe.left = x;
            probe.top = y;
            probe.right = x + cx;
            probe.bottom = y + cy;
        } else if (option == "--timeout")
            timeout = std::atof(value);
        else
            return Usage();
    }
    if (i + 1 >= argc)
        return Usage();
    const std::vector<std::string> command(argv + i + 1, argv + argc);
    if (mode != "exit" && mode != "paint")
        return Usage();
    std::string freshCache;
    if (!freshCacheParent.empty()) {
        freshCache = MakeFreshCache(freshCacheParent);
        if (freshCache.empty())
            return 1;
    }
    const int status = mode == "exit" ? TimeExit(command, stdoutPath) : TimePaint(command, probe, timeout);
    if (!freshCache.empty())
        RemoveTree(freshCache);
    return status;
}
