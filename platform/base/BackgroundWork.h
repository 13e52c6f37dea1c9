// Work the framework moves off the main thread, started and ended in one place. Each job runs
// on a thread of its own and is ended by its handle or, at the latest, by WaitForAll, which the
// framework calls once before the application object goes. Everything here is safe on any thread.
#pragma once

#include <functional>
#include <memory>
#include <stop_token>

namespace background {

// The handle of one job: Wait, or the handle going, returns once the job has ended.
class Job {
public:
    Job() noexcept;
    Job(Job&& other) noexcept;
    Job& operator=(Job&& other) noexcept;
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;
    ~Job();

    // Whether the job was started and is not yet waited for; false for one that could not start.
    explicit operator bool() const noexcept;
    // Returns once the job has ended; at once when there is none or it was waited for.
    void Wait();

    struct State;

private:
    friend Job Start(std::function<void(std::stop_token)> work);
    explicit Job(std::shared_ptr<State> pState) noexcept;
    std::shared_ptr<State> m_pState;
};

// Runs work on a thread of its own; the token it is given is asked to stop by WaitForAll. When
// no thread can be had (the system is out of them, or of memory for a stack) nothing runs and
// the handle is empty: the caller does the work itself, or leaves it to its first use.
[[nodiscard]] Job Start(std::function<void(std::stop_token)> work);

// Asks every job still running to stop and returns once each has ended. Called by the framework
// before the application object goes; a job started afterwards is waited for at exit.
void WaitForAll();

}  // namespace background
