// Telling the user of a problem on standard error, the way command-line programs do.
#pragma once

#include <string_view>

// Writes "name: message" and a line feed to standard error, name being the program's as it was
// started (the application's executable name, else argv[0] as the C runtime keeps it); control
// characters in message print as '?', so the report stays one line.
void AfxReportError(std::string_view message);
