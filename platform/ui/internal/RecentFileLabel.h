// How a recent-file entry names its file in the File menu: short enough that one deep path does
// not make the menu as wide as the screen. Text in and text out; nothing is touched on disk.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The longest name, in characters, that an entry shows when its file name allows.
inline constexpr std::size_t kRecentFileLabelMax = 30;

namespace recent_files {

// path (UTF-8, '/'-separated) as a recent-file entry shows it: the file name alone when the file
// is in currentFolder; else path itself when it has at most nMax characters; else path with its
// middle folders replaced by "...", keeping its first folder and as many of its last folders as
// fit; else the file name alone. The file name is always kept whole, even when it alone is longer
// than nMax. Characters are counted as code points, not bytes.
std::string MenuLabel(std::string_view path, std::string_view currentFolder, std::size_t nMax = kRecentFileLabelMax);

}  // namespace recent_files
