/*
 * Turns a requested font into a family, em size, baseline and cell height computed from the
 * fallback face's own tables. Resolve picks one of four styles, reads its file on first use and
 * scales the heights through the two lambdas. A refusal returns an empty face and sets m_bMissed,
 * which nothing here clears, so one miss marks the whole run.
 */
#include "FileTextFaces.h"

#include <cmath>
#include <string>

#include "CFont.h"
#include "FontFaceFiles.h"
#include "FontStyles.h"

namespace {

// Folds ASCII letters only, whatever the locale; other UTF-8 bytes must match exactly.
bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

}  // namespace

ResolvedFace FileTextFaces::Resolve(const DeviceFont& font)
{
    const FontParameters& params = *font.params;
    const std::string family = CFont::GetFallbackFamily();
    const bool bold = font_styles::IsBoldWeight(params.weight);
    const int weight = font_styles::DrawnWeight(params.weight);
    // The engine would take a face of that name as installed and match a style among the faces
    // loaded so far, not necessarily this style's file.
    if (SameIgnoringCase(params.faceName, family) || font.width > 0 || !font_styles::IsFileWeight(weight, bold)) {
        m_bMissed = true;
        return {};
    }
    // Bold italic gives 2 + 1 = 3, the last slot.
    auto& rStyle = m_styles[(bold ? 2 : 0) + (params.italic ? 1 : 0)];
    // The outer optional says whether the file was tried, the inner whether it gave heights, so a
    // failed read is kept and not repeated.
    if (!rStyle) {
        const std::string file = fonts::FallbackFaceFile(bold, params.italic);
        rStyle = file.empty() ? std::nullopt : face_tables::Read(file);
    }
    const std::optional<face_tables::Heights>& heights = *rStyle;
    if (!heights || heights->family != family) {
        m_bMissed = true;
        return {};
    }
    const auto ascent = [&](int pixels) {
        return face_tables::ScaledHeight(heights->ascender, heights->unitsPerEm, pixels);
    };
    const auto descent = [&](int pixels) {
        return face_tables::ScaledHeight(heights->descender, heights->unitsPerEm, pixels);
    };
    const int height = font.height == 0 ? font_styles::kDefaultCellHeight : font.height;
    // Cell height per em pixel: 930 up and 250 down in 1000 units give about 1.18.
    const double ratio = height > 0 ? (ascent(font_styles::kMeasureSize) + descent(font_styles::kMeasureSize)) /
                                          font_styles::kMeasureSize
                                    : 0;
    ResolvedFace face;
    face.family = family;
    face.pixelSize = font_styles::EmPixels(height, ratio);
    face.weight = weight;
    face.italic = params.italic;
    face.underline = params.underline;
    face.strikeOut = params.strikeOut;
    // Rounded to a whole pixel, 14.5 becoming 15, while cellHeight keeps its fraction.
    face.baseline = static_cast<int>(std::lround(ascent(face.pixelSize)));
    face.cellHeight = ascent(face.pixelSize) + descent(face.pixelSize);
    return face;
}

double FileTextFaces::Advance(const DeviceFont&, std::string_view)
{
    m_bMissed = true;
    return 0;
}
