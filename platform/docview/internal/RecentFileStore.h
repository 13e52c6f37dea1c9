// Reading and writing the recent-file list of a settings file (private to the framework).
#pragma once

#include <string>
#include <vector>

#include "AfxTypes.h"

// Reads at most nMax entries into rFiles (empty when the file does not exist yet). FALSE with
// the reason in rReason when the file must not be used: it is not a regular file, or it is a
// symbolic link to anything but a regular file in a folder that can be written.
BOOL AfxReadRecentFiles(const std::string& settingsPath, unsigned nMax, std::vector<std::string>& rFiles,
                        std::string& rReason);
// Replaces the list in the settings file through the atomic writer, creating its folder if
// needed; FALSE with the reason in rReason, the file then left as it was.
BOOL AfxWriteRecentFiles(const std::string& settingsPath, const std::vector<std::string>& files,
                         std::string& rReason);
