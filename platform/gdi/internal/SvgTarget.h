// A DcTarget that writes an SVG document: each polyline as one <polyline>, each text as a
// <text> in its face, size and colour, each picture as one embedded PNG image. A pen sits on
// the group of the lines drawn with it and is written again only when it changes; each text
// style is written once, as a class of the style sheet. Lines keep the window's
// pixel grid: a one-pixel line on whole coordinates covers the row or column the window fills.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DcTarget.h"
#include "TextFace.h"

class SvgTarget : public DcTarget {
public:
    // Writes the document's start into rOut; rOut and faces must outlive the target. The
    // document is cx x cy pixels with that title.
    SvgTarget(std::string& rOut, int cx, int cy, std::string_view title, TextFaces& faces);

    // Completes the document; nothing may be drawn after.
    void Finish();

    int GetDeviceCaps(int nIndex) const override;
    void DrawLine(POINT from, POINT to, int nPenStyle, int nWidth, COLORREF crColor) override;
    void DrawPolyline(std::span<const POINT> points, int nPenStyle, int nWidth, COLORREF crColor) override;
    void DrawText(POINT topLeft, std::string_view text, const DeviceFont& font, COLORREF crText, int nBkMode,
                  COLORREF crBack) override;
    void DrawBitmap(const CBitmap& bitmap, const RECT& source, const RECT& dest) override;
    void FillRect(const RECT& dest, COLORREF crColor) override;

private:
    struct Pen {
        int style;
        int width;
        COLORREF color;
        bool operator==(const Pen&) const = default;
    };
    struct TextStyle {
        std::string family;
        int pixelSize;
        int weight;
        bool italic;
        bool underline;
        bool strikeOut;
        COLORREF color;
        bool operator==(const TextStyle&) const = default;
    };

    // Opens a group for this pen unless the open one has it.
    void UsePen(const Pen& pen);
    void CloseGroup();
    // The number of the style's class, added to the style sheet the first time.
    std::size_t ClassOf(const TextStyle& style);

    std::string& m_rOut;
    int m_cx;
    int m_cy;
    TextFaces& m_faces;
    std::optional<Pen> m_pen;  // the open group's
    std::vector<TextStyle> m_textStyles;
    std::size_t m_styleSheetAt = 0;  // where the text classes go once all are known
};

class CDC;

// Writes the SVG document of a drawing for a client area of cx x cy pixels, on white, into rOut,
// its texts in the faces given; connected lines become one polyline each.
void RenderSvgDocument(std::string& rOut, int cx, int cy, const std::function<void(CDC*)>& draw, std::string_view title,
                       TextFaces& faces);
