// Reading and writing the recent-file list of a settings file (private to the framework).
#pragma once

#include <string>
#include <vector>

std::vector<std::string> AfxReadRecentFiles(const std::string& settingsPath, unsigned nMax);
void AfxWriteRecentFiles(const std::string& settingsPath, const std::vector<std::string>& files);
