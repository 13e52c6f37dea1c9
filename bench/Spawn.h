// Starting a command for timing: no shell in between, its standard streams away from the terminal.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// Starts argv[0] (searched on PATH) with standard input from /dev/null and standard output to
// stdoutPath, standard error to /dev/null. Returns the child's process id, or -1 with errno set.
pid_t SpawnQuiet(const std::vector<std::string>& argv, const std::string& stdoutPath);

// Waits for the child and returns true when it exited with status 0. With pCpuSeconds, stores the
// processor time (user and system) of all the child's threads there.
bool WaitSucceeded(pid_t pid, double* pCpuSeconds = nullptr);

// The processor time used so far by all threads of a running child, or -1 when it cannot be read.
double CpuSecondsOf(pid_t pid);

// Seconds on the monotonic clock.
double MonotonicSeconds();
