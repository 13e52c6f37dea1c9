// Print Setup: the application's printer and its page settings.
#pragma once

// Shows the Print Setup dialog, owned by the main window; what the user confirms holds for every
// later print of the run, and nothing is printed.
void AfxPrintSetupDialog();
