#include "FileFaultSeam.h"

#include <atomic>
#include <map>
#include <mutex>
#include <utility>

namespace {

struct Fault {
    int nCalls = 0;
    int nth = 0;
    int nError = 0;
};

std::map<FileStep, Fault>& Faults()
{
    static std::map<FileStep, Fault> faults;
    return faults;
}

std::function<void(FileStep)>& Hook()
{
    static std::function<void(FileStep)> hook;
    return hook;
}

// Writes run on any thread, and a test arms its faults while another thread may be writing.
std::mutex& SeamLock()
{
    static std::mutex lock;
    return lock;
}

// Whether any fault or hook is set: a write with none set takes no lock.
std::atomic<bool> g_bArmed{false};

}  // namespace

void file_faults::SetStepHook(std::function<void(FileStep)> hook)
{
    const std::lock_guard lock(SeamLock());
    Hook() = std::move(hook);
    g_bArmed.store(true, std::memory_order_release);
}

void file_faults::Set(FileStep step, int nth, int nError)
{
    const std::lock_guard lock(SeamLock());
    Faults()[step] = Fault{0, nth, step == FileStep::ShortWrite ? 1 : nError};
    g_bArmed.store(true, std::memory_order_release);
}

void file_faults::Clear()
{
    const std::lock_guard lock(SeamLock());
    Faults().clear();
    Hook() = nullptr;
    g_bArmed.store(false, std::memory_order_release);
}

int file_faults::ErrnoFor(FileStep step)
{
    if (!g_bArmed.load(std::memory_order_acquire))
        return 0;
    std::function<void(FileStep)> hook;
    {
        const std::lock_guard lock(SeamLock());
        hook = Hook();
    }
    // Outside the lock: a hook may write a file itself, or end the process.
    if (hook)
        hook(step);
    const std::lock_guard lock(SeamLock());
    auto& faults = Faults();
    const auto it = faults.find(step);
    if (it == faults.end())
        return 0;
    if (++it->second.nCalls != it->second.nth)
        return 0;
    const int nError = it->second.nError;
    faults.erase(it);
    return nError;
}
