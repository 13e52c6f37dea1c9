/*
 * Names the program by the application object when one exists, else by the C runtime's
 * program_invocation_short_name.
 */
#include "AfxReportError.h"

#include <cerrno>
#include <string>

#include "CWinApp.h"
#include "PrintableText.h"

void AfxReportError(std::string_view message)
{
    const CWinApp* pApp = AfxGetApp();
    const std::string name = pApp ? pApp->GetExeName().str() : std::string(program_invocation_short_name);
    AfxPrintErrorLine(name, message);
}
