// Loading the fallback family's faces ahead of the first text (private to the framework).
#pragma once

// Loads the styles of the fallback family (FontFaceFiles.h) that the fonts made so far use, or
// else the regular one, into Qt's font database and lists the fonts again; safe on any thread once
// the application object exists. A font that needs a style meanwhile waits for it; each style is
// loaded once per process, the others when first needed.
void AfxLoadFallbackFaces();

// Starts AfxLoadFallbackFaces as background work, the first time only; without a thread the
// first text loads what it needs itself.
void AfxLoadFallbackFacesAhead();

// Waits for that thread, if one was started; must be called before the application object goes.
void AfxWaitForFallbackFaces();
