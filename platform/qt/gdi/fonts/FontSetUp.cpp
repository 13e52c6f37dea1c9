#include "Fonts.h"

#include <QFontDatabase>

// fontconfig's header declares plain C functions only; it stays in this file.
#include <fontconfig/fontconfig.h>

namespace fonts {

void ReadConfiguration()
{
    FcInit();
}

void FillDatabase()
{
    QFontDatabase::families();
}

}  // namespace fonts
