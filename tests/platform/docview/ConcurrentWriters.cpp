// A process for the file writer's signal tests: many threads write files at once, through the
// writer alone, until a signal ends the process.
//
//   concurrent_writers FOLDER THREADS ROUNDS
//
// Each thread writes ROUNDS times (0: without end) by turns to a file of its own and to one of
// four it shares with other threads, each time a complete text that tells its own length (see
// ConcurrentWriters.h). "writing" goes to standard output once every thread has written once,
// and "done" once every round is over; then the process waits for its signal. A failed write
// ends it with status 3 and the reason on standard error.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include "AtomicFile.h"
#include "ConcurrentWriters.h"

int main(int argc, char* argv[])
{
    if (argc != 4)
        return 2;
    // SIGQUIT and SIGXCPU end a process with a core dump, which is no part of what is tested.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    const std::string folder = argv[1];
    const int nThreads = std::atoi(argv[2]);
    const int nRounds = std::atoi(argv[3]);

    std::atomic<int> nStarted{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < nThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; nRounds == 0 || round < nRounds; ++round) {
                const std::string name =
                    round % 2 == 0 ? "own-" + std::to_string(t) : "shared-" + std::to_string(t % 4);
                const FileResult result = AfxWriteFile(folder + "/" + name, WriterText(t, round));
                if (!result) {
                    std::fprintf(stderr, "%s: %s\n", name.c_str(), result.Message().c_str());
                    std::_Exit(3);
                }
                if (round == 0 && nStarted.fetch_add(1) + 1 == nThreads) {
                    std::puts("writing");
                    std::fflush(stdout);
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    if (nThreads == 0)
        std::puts("writing");
    std::puts("done");
    std::fflush(stdout);
    for (;;)
        ::pause();
}
