// The files of the fallback family's faces (private to the fonts folder). They are found through
// fontconfig by family and style, the closest face it offers standing in for a missing one, and
// remembered in a small cache file, so that a later run neither asks fontconfig nor makes it read
// its configuration and scan the installed fonts. The faces' cell ratios are remembered with them,
// so that a later run does not load a font of each at a large size to measure it. The cache is
// read as untrusted input (FontCacheText.h).
#pragma once

#include <string>
#include <vector>

namespace fonts {

// The file of the fallback family's face in one style, or empty when fontconfig offers no face at
// all. Looked up once per process: from the cache when every file it names is still the same file
// (device, inode, size and modification time), else through fontconfig, then written back.
std::string FallbackFaceFile(bool bold, bool italic);
// The same file when it is that very style's, empty when another style's file stands in for it,
// which the font engine would slant or embolden.
std::string OwnStyleFaceFile(bool bold, bool italic);

// The cell height per pixel of em size of the fallback face in that style, as remembered with its
// file by a run with the same builds of Qt's GUI library and FreeType; 0 when none is. Safe on
// any thread.
double RememberedCellRatio(bool bold, bool italic);
// Remembers a ratio measured for the face in that style, in the cache too; safe on any thread.
void RememberCellRatio(bool bold, bool italic, double ratio);

// Where the cache is kept: the folder under $XDG_CACHE_HOME (else ~/.cache) named after the program
// as it was started; empty when neither is set.
std::string CachePath();

// For a process that draws only with the fallback faces: when their files are known, makes this
// process's fontconfig configuration one without font folders or rules, so that the GUI layer's
// font set-up reads and scans nothing, and returns true. Must run before the GUI layer starts.
bool UseFallbackFacesAlone();

// From here on the font-file cache is written only by WriteDeferredCache: an export writes it
// after its own file, whose sync to disk would otherwise wait for the cache's writes as well.
void DeferCacheWrites();
// Writes what DeferCacheWrites held back, if anything; safe on any thread.
void WriteDeferredCache();

}  // namespace fonts
