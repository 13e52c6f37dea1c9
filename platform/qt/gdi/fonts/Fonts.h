// Fonts on Qt's side of the framework, the one header the rest of the framework includes for them
// (private to the framework). The faces the program asks for need not exist, so a missing face
// falls back to the family the program names (CFont::SetFallbackFamily), loaded from the files
// fontconfig names for it and remembered in a cache; hinting and anti-aliasing are set here, so
// that what is drawn does not depend on the user's font rules.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include <QFont>
#include <QImage>

#include "DcTarget.h"
#include "FontFaceFiles.h"
#include "TextFace.h"

class QPaintDevice;

// A font ready to draw with: the QFont and the ascent that puts its cell top where asked.
struct ResolvedFont {
    QFont font;
    qreal ascent;
    qreal cellHeight;
};

// Turns the framework's font parameters into QFonts, keeping each it made.
class FontResolver {
public:
    // Needs a running QGuiApplication.
    ResolvedFont Resolve(const DeviceFont& font, QPaintDevice* device);

    // The family used for every face that is not installed.
    static QString FallbackFamily();

private:
    // The face as asked for, height, weight, italic, underline, strike-out, width.
    using Key = std::tuple<std::string, int, int, bool, bool, bool, int>;
    std::map<Key, ResolvedFont> m_cache;
};

// The faces and text advances of the window's font engine, for targets that write text
// rather than paint it.
class FontFaces : public TextFaces {
public:
    // Needs a running QGuiApplication.
    FontFaces();

    ResolvedFace Resolve(const DeviceFont& font) override;
    double Advance(const DeviceFont& font, std::string_view text) override;

private:
    // Measured as on the image the window and the PNG export paint on.
    QImage m_device;
    FontResolver m_fonts;
};

namespace fonts {

// Reads fontconfig's configuration, which the window's first text would otherwise wait for; safe
// on any thread, since fontconfig sets itself up atomically and a call from Qt meanwhile only
// does the same work again.
void ReadConfiguration();
// Fills Qt's list of fonts; safe on any thread once the application object exists.
void FillDatabase();

}  // namespace fonts
