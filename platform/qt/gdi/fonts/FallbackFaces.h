// The fallback family's faces loaded into Qt's font database (private to the fonts folder).
#pragma once

#include <QString>

namespace fonts {

// The family Qt knows the fallback face of that style by, loaded from its file the first time
// any thread asks for it; another caller meanwhile waits. Each style is loaded once per process.
// pFromFile, when given, tells whether the face came from the file.
QString FallbackFace(bool bold, bool italic, bool* pFromFile = nullptr);

}  // namespace fonts
