#include "BackgroundWork.h"

#include <algorithm>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace background {

struct Job::State {
    // Held while joining, so that the handle and WaitForAll may both wait and only one joins.
    std::mutex mutex;
    std::jthread thread;

    void Join()
    {
        const std::lock_guard lock(mutex);
        if (thread.joinable())
            thread.join();
    }
};

namespace {

// The jobs not yet waited for. Whatever is still running when the process ends is waited for
// then, rather than ended with a running thread.
class Registry {
public:
    Registry() = default;
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;
    ~Registry() { WaitForAll(); }

    void Add(std::shared_ptr<Job::State> pState)
    {
        const std::lock_guard lock(m_mutex);
        // Handles that were waited for leave their jobs behind; they are dropped here.
        std::erase_if(m_jobs, [](const std::shared_ptr<Job::State>& pJob) {
            const std::unique_lock jobLock(pJob->mutex, std::try_to_lock);
            return jobLock.owns_lock() && !pJob->thread.joinable();
        });
        m_jobs.push_back(std::move(pState));
    }

    void WaitForAll()
    {
        std::vector<std::shared_ptr<Job::State>> jobs;
        {
            const std::lock_guard lock(m_mutex);
            jobs.swap(m_jobs);
        }
        for (const std::shared_ptr<Job::State>& pJob : jobs)
            pJob->thread.request_stop();
        for (const std::shared_ptr<Job::State>& pJob : jobs)
            pJob->Join();
    }

private:
    std::mutex m_mutex;
    std::vector<std::shared_ptr<Job::State>> m_jobs;
};

Registry& Jobs()
{
    static Registry registry;
    return registry;
}

}  // namespace

Job::Job() noexcept = default;

Job::Job(std::shared_ptr<State> pState) noexcept : m_pState(std::move(pState)) {}

Job::Job(Job&& other) noexcept = default;

Job& Job::operator=(Job&& other) noexcept
{
    if (this != &other) {
        Wait();
        m_pState = std::move(other.m_pState);
    }
    return *this;
}

Job::~Job()
{
    Wait();
}

Job::operator bool() const noexcept
{
    return m_pState != nullptr;
}

void Job::Wait()
{
    if (m_pState) {
        m_pState->Join();
        m_pState.reset();
    }
}

Job Start(std::function<void(std::stop_token)> work)
{
    Registry& registry = Jobs();
    try {
        auto pState = std::make_shared<Job::State>();
        // Listed before it starts, so that nothing can run that WaitForAll would not wait for.
        registry.Add(pState);
        {
            const std::lock_guard lock(pState->mutex);
            pState->thread = std::jthread(std::move(work));
        }
        return Job(std::move(pState));
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {
    }
    return Job();
}

void WaitForAll()
{
    Jobs().WaitForAll();
}

}  // namespace background
