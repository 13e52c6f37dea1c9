// The recent-file list's section of a settings file in INI form, as bytes in and bytes out;
// no file is touched here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace recent_files {

// The entries File1 ... File<nMax> of the "Recent File List" section of ini, in that order,
// read with the INI escapes QSettings writes. Entries that are missing, empty, not absolute,
// holding a NUL or longer than the system's path limit are left out; nothing else is refused.
std::vector<std::string> Parse(std::string_view ini, unsigned nMax);

// ini with its "Recent File List" section replaced by files as File1 ... FileN (no section when
// files is empty); every line outside that section is kept as it was.
std::string Format(std::string_view ini, const std::vector<std::string>& files);

}  // namespace recent_files
