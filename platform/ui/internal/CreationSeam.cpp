/*
 * Keeps one process-wide set of the steps told to fail; an entry stays until its step is switched
 * back or all are cleared.
 */
#include "CreationSeam.h"

#include <set>

namespace {

std::set<CreationStep>& FailingSteps()
{
    static std::set<CreationStep> steps;
    return steps;
}

}  // namespace

void creation::SetFailure(CreationStep step, bool bFail)
{
    if (bFail)
        FailingSteps().insert(step);
    else
        FailingSteps().erase(step);
}

void creation::ClearFailures()
{
    FailingSteps().clear();
}

bool creation::Fails(CreationStep step)
{
    return FailingSteps().count(step) != 0;
}
