// Writes Sinelog's committed pictures into one folder: sinelog_picturegen OUTPUT_DIR
#include <QGuiApplication>
#include <QByteArray>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "ButtonImages.h"
#include "DesktopIcons.h"
#include "IconImages.h"
#include "IndexedImage.h"
#include "PaintedPictures.h"
#include "PictureFiles.h"

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sinelog_picturegen OUTPUT_DIR\n");
        return 2;
    }
    // Fonts are all the painted pictures need, so no display is wanted.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);

    const std::filesystem::path out = argv[1];
    try {
        WriteFileAtomically(out / "toolbar128.bmp", EncodeBmp4(MakeToolbarStrip()));
        WriteFileAtomically(out / "emblem133.bmp", EncodeBmp24(MakeEmblem()));
        WriteFileAtomically(out / "formula139.bmp", EncodeBmp24(MakeFormula()));

        const IndexedImage mainLarge = MakePlotIcon(32);
        const IndexedImage mainSmall = MakePlotIcon16();
        WriteFileAtomically(out / "mainframe128.ico", EncodeIco({&mainLarge, &mainSmall}));

        // The desktop's icon theme sizes: pixel-drawn up to 32, where lines must sit on whole
        // pixels, and the SVG emblem rasterised above.
        const QByteArray svg = MakeEmblemSvg();
        WriteFileAtomically(out / "icon.svg", Bytes(svg.begin(), svg.end()));
        for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
            const Bytes png = size == 16   ? EncodePng(mainSmall)
                              : size <= 32 ? EncodePng(MakePlotIcon(size))
                                           : EncodePng(RenderEmblem(svg, size));
            WriteFileAtomically(out / ("icon" + std::to_string(size) + ".png"), png);
        }

        const IndexedImage documentLarge = MakeRedPlotIcon();
        const IndexedImage documentSmall = MakeDocumentIcon16();
        WriteFileAtomically(out / "document129.ico", EncodeIco({&documentLarge, &documentSmall}));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "sinelog_picturegen: %s\n", error.what());
        return 1;
    }
    return 0;
}
