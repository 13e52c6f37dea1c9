// The fallback family's faces loaded into Qt's font database (private to the fonts folder).
#pragma once

#include <QString>

namespace fonts {

// The family Qt knows the fallback face of that style by, loaded from its file the first time
// any thread asks for it; another caller meanwhile waits. Each style is loaded once per process.
// pFromFile, when given, tells whether the face came from the file.
QString FallbackFace(bool bold, bool italic, bool* pFromFile = nullptr);

// Loads the styles that the fonts made so far use, or else the regular one, and lists the fonts
// again; safe on any thread once the application object exists.
void LoadFallbackFaces();

}  // namespace fonts
