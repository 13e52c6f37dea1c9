#include "AfxReportError.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "CWinApp.h"
#include "PrintableText.h"

void AfxReportError(std::string_view message)
{
    const CWinApp* pApp = AfxGetApp();
    const std::string name = pApp ? pApp->GetExeName().str() : std::string(program_invocation_short_name);
    std::fprintf(stderr, "%s: %s\n", AfxPrintableText(name).c_str(), AfxPrintableText(message).c_str());
}
