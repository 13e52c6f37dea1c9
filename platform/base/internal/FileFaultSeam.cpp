/*
 * Keeps one pending fault per step, plus a hook, in function-local statics that last for the whole
 * process, so a fault stays until it strikes, is replaced or is cleared.
 */
#include "FileFaultSeam.h"

#include <map>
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

}  // namespace

void AfxSetFileStepHook(std::function<void(FileStep)> hook)
{
    Hook() = std::move(hook);
}

void AfxSetFileFault(FileStep step, int nth, int nError)
{
    Faults()[step] = Fault{0, nth, step == FileStep::ShortWrite ? 1 : nError};
}

void AfxClearFileFaults()
{
    Faults().clear();
    Hook() = nullptr;
}

int AfxFileFault(FileStep step)
{
    if (Hook())
        Hook()(step);
    auto& faults = Faults();
    const auto it = faults.find(step);
    if (it == faults.end())
        return 0;
    // With nth 2 the first call counts to 1 and passes, the second strikes and removes the fault.
    if (++it->second.nCalls != it->second.nth)
        return 0;
    const int nError = it->second.nError;
    faults.erase(it);
    return nError;
}
