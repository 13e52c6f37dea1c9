#include "FallbackFaces.h"

#include <mutex>
#include <string>

#include <QFontDatabase>
#include <QStringList>

#include "BackgroundWork.h"
#include "CFont.h"
#include "FontFaceFiles.h"
#include "FontStyles.h"
#include "Fonts.h"
#include "QtString.h"

namespace {

std::mutex g_aheadMutex;
bool g_bStarted = false;
background::Job g_ahead;

}  // namespace

namespace fonts {

// The plot uses only two of the four styles, and each file costs a noticeable part of a headless
// export, so a style is loaded when first asked for, or ahead by a window.
QString FallbackFace(bool bold, bool italic, bool* pFromFile)
{
    static std::once_flag loaded[4];
    static QString families[4];
    static bool fromFile[4];
    const int index = (bold ? 2 : 0) + (italic ? 1 : 0);
    std::call_once(loaded[index], [&] {
        const std::string file = FallbackFaceFile(bold, italic);
        const int id = file.empty() ? -1 : QFontDatabase::addApplicationFont(utf8::ToQString(file));
        const QStringList names = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        fromFile[index] = !names.isEmpty();
        families[index] = names.isEmpty() ? utf8::ToQString(CFont::GetFallbackFamily()) : names.front();
    });
    if (pFromFile != nullptr)
        *pFromFile = fromFile[index];
    return families[index];
}

void LoadFallbackFaces()
{
    // Each face costs the font database's lock as long as it takes to read, and the window's own
    // first text waits for that lock; a style no font has been made in is left to its first use.
    bool bAny = false;
    for (const bool bold : {false, true}) {
        for (const bool italic : {false, true}) {
            if (font_styles::WasMade(bold, italic)) {
                FallbackFace(bold, italic);
                bAny = true;
            }
        }
    }
    // Every device context starts with the regular face.
    if (!bAny)
        FallbackFace(false, false);
    // Added faces make Qt list the fonts again; done here rather than by the window's next text.
    QFontDatabase::families();
}

void LoadFallbackFacesAhead()
{
    const std::lock_guard lock(g_aheadMutex);
    if (g_bStarted)
        return;
    g_bStarted = true;
    // Off the main thread, so that reading the faces' files overlaps building the frame.
    g_ahead = background::Start([](std::stop_token) { LoadFallbackFaces(); });
}

void WaitForFallbackFaces()
{
    const std::lock_guard lock(g_aheadMutex);
    g_ahead.Wait();
}

}  // namespace fonts
