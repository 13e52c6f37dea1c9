/*
 * Keeps the steps told to fail in one static set inside a function, so setting, clearing and
 * asking all work on the same process-wide state.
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

void AfxSetCreationFailure(CreationStep step, bool bFail)
{
    if (bFail)
        FailingSteps().insert(step);
    else
        FailingSteps().erase(step);
}

void AfxClearCreationFailures()
{
    FailingSteps().clear();
}

bool AfxCreationFails(CreationStep step)
{
    return FailingSteps().count(step) != 0;
}
