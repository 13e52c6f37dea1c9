// Text drawn from a face's file straight into 32-bit pixels, with no font engine of a GUI library:
// the same pixels the window's raster engine draws for the plot's fonts (grey-scale edges,
// vertical-only hinting, no kerning), so that an export can draw its text without starting one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "AfxTypes.h"
#include "Geometry.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

// Rows of 0xAARRGGBB pixels, as a 32-bit RGB image holds them; stride counts pixels, not bytes.
struct PixelRows {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;
};

// One face file at one em size in pixels. An object is used by one thread at a time; objects
// of their own may draw on several threads at once.
class TextRaster {
public:
    // The window draws glyphs of a larger em size as outlines of its own, which this does not follow.
    static constexpr int kLargestPixelSize = 64;

    TextRaster(const std::string& faceFile, int pixelSize);
    ~TextRaster();
    TextRaster(const TextRaster&) = delete;
    TextRaster& operator=(const TextRaster&) = delete;

    // Whether the file was read as a scalable face and the size is one drawn here.
    bool IsOpen() const { return m_face != nullptr; }

    // Whether the text is drawn here as the window draws it: printable Latin characters (U+0020 to
    // U+007E, U+00A0 to U+017F but the soft hyphen, which the window hides), each with a glyph of
    // its own in the face, and none of the pairs ff, fi, fl that DejaVu Sans joins into one glyph.
    bool DrawsLikeWindow(std::string_view utf8) const;

    // The pen's advance over the whole text, in 1/64 pixel; 0 unless DrawsLikeWindow.
    std::int64_t Advance(std::string_view utf8);

    // Draws the text in the colour with its origin at x and its baseline on row baseline, only
    // into the pixels inside clip and rows. Draws nothing and returns false unless DrawsLikeWindow.
    bool Draw(const PixelRows& rows, const RECT& clip, int x, int baseline, std::string_view utf8, COLORREF crText);

private:
    FT_LibraryRec_* m_library = nullptr;
    FT_FaceRec_* m_face = nullptr;
};
