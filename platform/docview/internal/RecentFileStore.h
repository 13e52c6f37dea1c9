// Reading and writing the recent-file list of a settings file (private to the framework).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "FileResult.h"

// The most of a settings file that is read; the framework's own are a few hundred bytes.
inline constexpr std::size_t kMaxSettingsBytes = std::size_t{1} << 20;

namespace recent_files {

// That bound in words, "1 MiB".
std::string SettingsBoundText();

// Reads at most nMax entries into rFiles (empty when the file does not exist yet) from the first
// kMaxSettingsBytes of the file, setting rbCut when there was more, which is ignored. A failure,
// with the reason alone, when the file must not be used: it is not a regular file, or it is a
// symbolic link to anything but a regular file in a folder that can be written.
FileResult Read(const std::string& settingsPath, unsigned nMax, std::vector<std::string>& rFiles, bool& rbCut);
// Applies change to the list the settings file holds now (at most nMax entries, which another
// instance of the program may have saved meanwhile), and replaces the list in the file by the
// result through the file writer, creating its folder if needed; rFiles is then the new list.
// A failure, with the reason alone, leaves the file and rFiles as they were; a file grown past
// kMaxSettingsBytes is one, as replacing it would lose what was not read.
FileResult Update(const std::string& settingsPath, unsigned nMax,
                  const std::function<void(std::vector<std::string>&)>& change, std::vector<std::string>& rFiles);

}  // namespace recent_files
