#include "FallbackFaces.h"

#include <mutex>
#include <string>

#include <QFontDatabase>
#include <QStringList>

#include "CFont.h"
#include "FontFaceFiles.h"
#include "Fonts.h"
#include "QtString.h"

namespace fonts {

// The plot uses only two of the four styles, and each file costs a noticeable part of a run that
// paints with the font engine, so a style is loaded when first asked for.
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

}  // namespace fonts
