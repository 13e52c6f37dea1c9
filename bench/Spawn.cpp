/*
 * Runs the benchmarks' child processes and reads the clocks that time them. SpawnQuiet starts a
 * program and returns its pid, which the caller hands to WaitSucceeded to reap. CpuSecondsOf has
 * to come before that, while the pid still names the process.
 */
#include "Spawn.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include <cerrno>

extern char** environ;

pid_t SpawnQuiet(const std::vector<std::string>& argv, const std::string& stdoutPath)
{
    // The pointers borrow argv's strings, which outlive the call. argv must hold at least the
    // program's name, since args[0] is looked up in PATH.
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // posix_spawnp uses vfork underneath, so starting the child costs the same for every command.
    const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns its error code, which is stored in errno after the cleanup call so that
    // nothing overwrites it.
    if (error != 0) {
        errno = error;
        return -1;
    }
    return pid;
}

namespace {

double Seconds(const timeval& time)
{
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
}

}  // namespace

bool WaitSucceeded(pid_t pid, double* pCpuSeconds)
{
    int status = 0;
    rusage usage{};
    // A wait interrupted by a signal is repeated; other failures leave pCpuSeconds unwritten.
    while (wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR)
            return false;
    }
    if (pCpuSeconds)
        *pCpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    // A child ended by a signal counts as failed.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double CpuSecondsOf(pid_t pid)
{
    // The process's CPU clock sums every thread, those that have ended included, to the nanosecond.
    clockid_t clock{};
    timespec used{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &used) != 0)
        return -1;
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) * 1e-9;
}

// Only the difference between two readings has meaning; setting the wall clock does not disturb
// it.
double MonotonicSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
