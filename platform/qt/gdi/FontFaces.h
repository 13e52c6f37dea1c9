// The faces and text advances of the window's font engine, for targets that write text
// rather than paint it (private to the framework).
#pragma once

#include <QImage>

#include "FontResolver.h"
#include "TextFace.h"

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
