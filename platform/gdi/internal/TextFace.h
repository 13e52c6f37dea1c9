// How a vector target learns what face a font becomes and where its text sits. The answers
// come from the font engine that renders the window, so a file places text where the window
// shows it; the engine stays behind this interface and the writer needs none of it.
#pragma once

#include <string>
#include <string_view>

#include "DcTarget.h"

// The face a device font resolves to, in device pixels.
struct ResolvedFace {
    std::string family;
    int pixelSize = 0;  // em size
    int weight = 400;   // 1..1000
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int stretch = 100;      // per cent of the face's own width
    int baseline = 0;       // from the cell's top, in whole pixels as the window draws it
    double cellHeight = 0;  // ascent plus descent

    bool operator==(const ResolvedFace&) const = default;
};

class TextFaces {
public:
    TextFaces() = default;
    TextFaces(const TextFaces&) = delete;
    TextFaces& operator=(const TextFaces&) = delete;
    virtual ~TextFaces() = default;

    virtual ResolvedFace Resolve(const DeviceFont& font) = 0;
    // The advance of the whole text in that font, in device pixels.
    virtual double Advance(const DeviceFont& font, std::string_view text) = 0;
};
