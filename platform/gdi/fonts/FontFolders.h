// Where the system keeps its fonts, read from fontconfig's configuration files without building
// the configuration (private to the fonts folder). A face looked up among these folders alone,
// through fontconfig's caches of them, costs a fraction of reading the whole configuration.
#pragma once

#include <string>

namespace fonts {

// A fontconfig configuration of the <dir> and <cachedir> elements that fontconfig's main file
// ($FONTCONFIG_FILE, else /etc/fonts/fonts.conf) and the files it includes name, as they are
// written there, and nothing else: no rules, no substitutions. Empty when the main file cannot be
// read or names no folder.
std::string FontFolderConfiguration();

}  // namespace fonts
