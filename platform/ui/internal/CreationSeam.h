// A test seam: each creation or loading step of windows and bars can be made to fail, so
// the failure paths of OnCreate and dialogs can be exercised.
#pragma once

enum class CreationStep {
    FrameBaseOnCreate,
    ToolBarCreateEx,
    LoadToolBar,
    StatusBarCreate,
    SetIndicators,
    DialogCreate,
};

namespace creation {

// From now on the step fails (or works again with bFail false).
void SetFailure(CreationStep step, bool bFail = true);
// Every step works again.
void ClearFailures();
// Asked by each step before it does its work.
bool Fails(CreationStep step);

}  // namespace creation
