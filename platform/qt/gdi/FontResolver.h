// Turns the framework's font parameters into QFonts (private to the framework). The faces the
// program asks for need not exist, so missing faces fall back to the family the program names
// (CFont::SetFallbackFamily), loaded from the files fontconfig names for it (FontFaceFiles.h),
// with hinting and anti-aliasing set here, so that the result does not depend on the user's
// font rules.
#pragma once

#include <map>
#include <string>
#include <tuple>

#include <QFont>

#include "DcTarget.h"

class QPaintDevice;

// A font ready to draw with: the QFont and the ascent that puts its cell top where asked.
struct ResolvedFont {
    QFont font;
    qreal ascent;
    qreal cellHeight;
};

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
