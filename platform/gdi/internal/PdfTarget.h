// A DcTarget that writes a one-page PDF document: each polyline as one stroked path, fills as
// rectangles, each picture as a compressed image, and texts in their faces' own font files,
// embedded as subsets of the glyphs used with a map back to the characters, so that the page's
// text can be searched and copied. Positions are device pixels, the page 72/96 of a point each;
// lines keep the window's pixel grid as the SVG target's do.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "DcTarget.h"
#include "PdfFile.h"
#include "TextFace.h"

// The path of the font file a text in the resolved family and style is drawn from; empty when
// it is not known, as for a family other than the one whose files are known.
using FaceFileLookup = std::function<std::string(const std::string& family, bool bold, bool italic)>;

class PdfTarget : public DcTarget {
public:
    // Writes the document's start into rOut; rOut and faces must outlive the target. The page is
    // cx x cy pixels; title is the document's title and creator. Only faces' Resolve is asked:
    // advances come from the faces' own files.
    PdfTarget(std::string& rOut, int cx, int cy, std::string_view title, TextFaces& faces, FaceFileLookup faceFiles);
    ~PdfTarget() override;

    // Completes the document; nothing may be drawn after. False when a text's font file is not
    // known or could not be read as a TrueType face, a character has no glyph in it (the window
    // would take it from another face), or a text is underlined, struck out or stretched: the
    // document is then not the picture.
    bool Finish();

    int GetDeviceCaps(int nIndex) const override;
    void DrawLine(POINT from, POINT to, int nPenStyle, int nWidth, COLORREF crColor) override;
    void DrawPolyline(std::span<const POINT> points, int nPenStyle, int nWidth, COLORREF crColor) override;
    void DrawText(POINT topLeft, std::string_view text, const DeviceFont& font, COLORREF crText, int nBkMode,
                  COLORREF crBack) override;
    void DrawBitmap(const CBitmap& bitmap, const RECT& source, const RECT& dest) override;
    void FillRect(const RECT& dest, COLORREF crColor) override;

private:
    // A face's file read, with the glyphs the document uses from it.
    struct EmbeddedFace;
    struct Stroke {
        COLORREF color;
        int width;
        int style;
        bool operator==(const Stroke&) const = default;
    };

    // The face a style's file holds, read the first time; null when it cannot be read.
    EmbeddedFace* FaceFor(const std::string& family, bool bold, bool italic);
    void SetFill(COLORREF color);
    void SetStroke(const Stroke& stroke);
    // A segment as the window's pixels, one filled outline of their rectangles.
    void FillLinePixels(POINT from, POINT to, int nPenStyle, int nWidth, COLORREF crColor);
    void WriteFont(const EmbeddedFace& embedded);

    PdfFile m_file;
    int m_cx;
    int m_cy;
    std::string m_title;
    TextFaces& m_faces;
    FaceFileLookup m_faceFiles;
    std::string m_content;
    std::string m_xobjects;  // the resource dictionary's entries
    std::map<std::tuple<std::string, bool, bool>, std::string> m_paths;
    std::map<std::string, std::unique_ptr<EmbeddedFace>> m_embedded;  // by file, null when unreadable
    COLORREF m_fill = 0;
    Stroke m_stroke{0, 1, 0};
    bool m_failed = false;
};

class CDC;

// Writes the PDF document of a drawing for a client area of cx x cy pixels, on white, into rOut,
// its texts in the faces given, drawn from the files faceFiles names; false when a text could not
// be set from its face's file as PdfTarget::Finish says (rOut then holds no usable file).
bool RenderPdfDocument(std::string& rOut, int cx, int cy, const std::function<void(CDC*)>& draw, std::string_view title,
                       TextFaces& faces, const FaceFileLookup& faceFiles);
