// Reading and writing the recent-file list of a settings file (private to the framework).
#pragma once

#include <string>
#include <vector>

#include "FileResult.h"

// Reads at most nMax entries into rFiles (empty when the file does not exist yet). A failure,
// with the reason alone, when the file must not be used: it is not a regular file, or it is a
// symbolic link to anything but a regular file in a folder that can be written.
FileResult AfxReadRecentFiles(const std::string& settingsPath, unsigned nMax, std::vector<std::string>& rFiles);
// Replaces the list in the settings file through the file writer, creating its folder if
// needed; a failure, with the reason alone, leaves the file as it was.
FileResult AfxWriteRecentFiles(const std::string& settingsPath, const std::vector<std::string>& files);
