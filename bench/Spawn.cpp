/*
 * Starts a child process with its standard streams redirected, waits for it and supplies the clock
 * readings that time it. A process id from SpawnQuiet goes to WaitSucceeded once, which reaps the
 * child.
 */
#include "Spawn.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <cerrno>

extern char** environ;

pid_t SpawnQuiet(const std::vector<std::string>& argv, const std::string& stdoutPath)
{
    std::vector<char*> args;
    // The pointers borrow argv's strings, so argv must outlive the spawn call and hold at least
    // the program's name.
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
    if (error != 0) {
        // posix_spawnp returns its error code rather than setting errno, so the code is stored
        // there for the caller.
        errno = error;
        return -1;
    }
    return pid;
}

bool WaitSucceeded(pid_t pid)
{
    int status = 0;
    // A wait interrupted by a signal starts over.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double MonotonicSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
