/*
 * Turns drawing calls into the text of an SVG document appended to the caller's string. The
 * constructor writes the head and remembers the offset inside the style element where the text
 * classes belong. Drawing calls then append elements in paint order, with lines gathered in a
 * stroke group that stays open while the pen is unchanged, and texts referring to classes by
 * number. Finish closes what is open and inserts the class rules at the remembered offset, so it
 * must run once, after the last drawing call, and nothing before that offset may change length in
 * the meantime.
 */
#include "SvgTarget.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

#include "CBitmap.h"
#include "CDC.h"
#include "CFont.h"
#include "GdiConstants.h"
#include "LineRunTarget.h"
#include "PngRowEncoder.h"
#include "Utf8Sequence.h"

namespace {

void AppendInt(std::string& out, long long value)
{
    // Room for the longest 64-bit value, 20 characters with its sign; to_chars adds no terminator
    // and ignores the locale.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// Everything but lines is written half a pixel up and left, undoing the shift that puts
// lines on pixel centres, so v here is v - 0.5 in the document's own units.
void AppendShifted(std::string& out, long long value)
{
    // The sign is written by hand because an integer 0 could not carry it: 3 gives 2.5, 0 gives
    // -0.5 and -2 gives -2.5.
    if (value > 0) {
        AppendInt(out, value - 1);
    } else {
        out += '-';
        AppendInt(out, -value);
    }
    out += ".5";
}

// The x, y, width and height attributes of a device rectangle.
void AppendBox(std::string& out, const RECT& box)
{
    out += " x=\"";
    AppendShifted(out, box.left);
    out += "\" y=\"";
    AppendShifted(out, box.top);
    out += "\" width=\"";
    // Widened before subtracting, so that edges far apart do not overflow. A size needs no
    // half-pixel shift, only a position does.
    AppendInt(out, std::int64_t{box.right} - box.left);
    out += "\" height=\"";
    AppendInt(out, std::int64_t{box.bottom} - box.top);
    out += '"';
}

void AppendNumber(std::string& out, double value)
{
    char digits[32];
    // Rounded to hundredths and then written in the shortest form, always with a point as the
    // decimal mark: a third gives 0.33 and 12.0 gives 12.
    const auto end = std::to_chars(digits, digits + sizeof digits, std::round(value * 100) / 100).ptr;
    out.append(digits, end);
}

void AppendColor(std::string& out, COLORREF color)
{
    static const char hex[] = "0123456789abcdef";
    // COLORREF keeps red in its lowest byte while SVG writes red first, so the channels are taken
    // one by one: red 255, green 128, blue 0 gives #ff8000.
    const unsigned channels[3] = {GetRValue(color), GetGValue(color), GetBValue(color)};
    out += '#';
    for (const unsigned channel : channels) {
        out += hex[channel >> 4];
        out += hex[channel & 15];
    }
}

// The length of the UTF-8 character at text[i] when XML can hold it, or 0.
std::size_t SequenceLength(std::string_view text, std::size_t i)
{
    const Utf8Sequence sequence = AfxUtf8At(text, i);
    // Both codes can be written in UTF-8, but XML 1.0 excludes them, and a single one would make
    // the whole document ill-formed.
    return sequence.code == 0xFFFE || sequence.code == 0xFFFF ? 0 : sequence.length;
}

// XML text: markup characters escaped; bytes that are not UTF-8 and characters XML cannot hold
// become U+FFFD, as the window shows them.
void AppendEscaped(std::string& out, std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        const std::size_t length = SequenceLength(text, i);
        if (length == 0 ||
            (length == 1 && static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')) {
            out += "\xEF\xBF\xBD";
            // A length of 0 still moves on by one byte, which keeps the loop going and lets
            // decoding resume at the very next byte.
            i += length == 0 ? 1 : length;
            continue;
        }
        // The lead byte of a longer character matches none of these cases, so its whole sequence
        // is copied by the default branch.
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out.append(text.substr(i, length));
            break;
        }
        i += length;
    }
}

// A CSS string's content, inside the style element's XML text.
void AppendCssString(std::string& out, std::string_view text)
{
    // Two parsers read this text: XML first, which needs & and < as entities, then CSS, which
    // needs quotes and backslashes escaped.
    for (const char c : text) {
        switch (c) {
        case '"':
            // The space ends the hexadecimal escape and is swallowed with it; without it a
            // following digit 1 would make the escape \221, another character.
            out += "\\22 ";
            break;
        case '\\':
            out += "\\5c ";
            break;
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        default:
            // Control characters are dropped. Bytes from 0x80 up pass unchanged, hence the cast: a
            // signed char would make them negative.
            if (static_cast<unsigned char>(c) >= 0x20) {
                out += c;
            }
            break;
        }
    }
}

void AppendBase64(std::string& out, const std::string& bytes)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::size_t i = 0;
    // Written as i + 2 < size, not i < size - 2, which would wrap around for fewer than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const std::uint32_t v = (std::uint32_t{static_cast<unsigned char>(bytes[i])} << 16) |
                                (std::uint32_t{static_cast<unsigned char>(bytes[i + 1])} << 8) |
                                static_cast<unsigned char>(bytes[i + 2]);
        out += alphabet[v >> 18];
        out += alphabet[(v >> 12) & 63];
        out += alphabet[(v >> 6) & 63];
        out += alphabet[v & 63];
    }
    // One or two bytes left over still give four characters, padded with =: "M" becomes TQ== and
    // "Ma" becomes TWE=.
    if (i < bytes.size()) {
        std::uint32_t v = std::uint32_t{static_cast<unsigned char>(bytes[i])} << 16;
        if (i + 1 < bytes.size()) {
            v |= std::uint32_t{static_cast<unsigned char>(bytes[i + 1])} << 8;
        }
        out += alphabet[v >> 18];
        out += alphabet[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? alphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
}

}  // namespace

SvgTarget::SvgTarget(std::string& rOut, int cx, int cy, std::string_view title, TextFaces& faces)
    : m_rOut(rOut),
      m_cx(cx),
      m_cy(cy),
      m_faces(faces)
{
    m_rOut += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\" "
              "width=\"";
    AppendInt(m_rOut, cx);
    m_rOut += "\" height=\"";
    AppendInt(m_rOut, cy);
    // The viewBox has the same size as the picture, so one document unit is one pixel, which all
    // the half-pixel shifts count on.
    m_rOut += "\" viewBox=\"0 0 ";
    AppendInt(m_rOut, cx);
    m_rOut += ' ';
    AppendInt(m_rOut, cy);
    m_rOut += "\" xml:space=\"preserve\">\n<title>";
    AppendEscaped(m_rOut, title);
    // Lines are strokes only and texts and fills never strokes, whatever group they sit in;
    // the window sets text without kerning, which renderers that kern are told in the one
    // property Inkscape and the browsers all know for it.
    m_rOut += "</title>\n<style>polyline{fill:none;stroke-linejoin:bevel}text,rect{stroke:none}"
              "text{font-feature-settings:\"kern\" 0}";
    // Kept as an offset, not a pointer, since the string reallocates as it grows.
    m_styleSheetAt = m_rOut.size();
    m_rOut += "</style>\n<g transform=\"translate(.5 .5)\">\n";
}

void SvgTarget::Finish()
{
    // An open pen group lies inside the translated group, so it has to be closed first.
    CloseGroup();
    m_rOut += "</g>\n</svg>\n";
    std::string sheet;
    for (std::size_t i = 0; i < m_textStyles.size(); ++i) {
        const TextStyle& style = m_textStyles[i];
        // The rule's number is the style's position in m_textStyles, the same number ClassOf
        // returned to the texts already written.
        sheet += ".t";
        AppendInt(sheet, static_cast<long long>(i));
        // A renderer without the face sets the text in its own sans-serif face, not in serif.
        sheet += "{font-family:\"";
        AppendCssString(sheet, style.family);
        sheet += "\", sans-serif;font-size:";
        AppendInt(sheet, style.pixelSize);
        sheet += "px";
        // 400 is CSS's normal weight, the default, so it is left out.
        if (style.weight != 400) {
            sheet += ";font-weight:";
            AppendInt(sheet, style.weight);
        }
        if (style.italic) {
            sheet += ";font-style:italic";
        }
        if (style.underline || style.strikeOut) {
            sheet += ";text-decoration:";
            // Both lines must go into one value, as a second text-decoration declaration would
            // replace the first.
            sheet += style.underline && style.strikeOut ? "underline line-through"
                     : style.underline                  ? "underline"
                                                        : "line-through";
        }
        sheet += ";fill:";
        AppendColor(sheet, style.color);
        sheet += '}';
    }
    m_rOut.insert(m_styleSheetAt, sheet);
}

int SvgTarget::GetDeviceCaps(int nIndex) const
{
    return PixelDeviceCaps(nIndex, m_cx, m_cy);
}

void SvgTarget::CloseGroup()
{
    // m_pen holds a value exactly while a stroke group is open, so resetting it makes the next
    // line open a new one.
    if (m_pen) {
        m_rOut += "</g>\n";
        m_pen.reset();
    }
}

void SvgTarget::UsePen(const Pen& pen)
{
    // An empty m_pen equals no pen, so the first line always opens a group.
    if (m_pen == pen) {
        return;
    }
    CloseGroup();
    m_pen = pen;
    m_rOut += "<g stroke=\"";
    AppendColor(m_rOut, pen.color);
    m_rOut += '"';
    // 1 is SVG's default stroke width.
    if (pen.width != 1) {
        m_rOut += " stroke-width=\"";
        AppendInt(m_rOut, pen.width);
        m_rOut += '"';
    }
    // The window's dashes and dots, in pen widths.
    if (pen.style == PS_DASH || pen.style == PS_DOT) {
        m_rOut += " stroke-dasharray=\"";
        // Dash and gap scale with the width: at width 3 a dash pen gives 12 6 and a dot pen gives
        // 3 6.
        AppendInt(m_rOut, (pen.style == PS_DASH ? 4 : 1) * pen.width);
        m_rOut += ' ';
        AppendInt(m_rOut, 2 * pen.width);
        m_rOut += '"';
    }
    m_rOut += ">\n";
}

std::size_t SvgTarget::ClassOf(const TextStyle& style)
{
    for (std::size_t i = 0; i < m_textStyles.size(); ++i) {
        if (m_textStyles[i] == style) {
            return i;
        }
    }
    // Styles are only ever appended, so numbers already written into the document stay right. The
    // colour is part of the style, so the same face in two colours takes two classes.
    m_textStyles.push_back(style);
    return m_textStyles.size() - 1;
}

void SvgTarget::DrawLine(POINT from, POINT to, int nPenStyle, int nWidth, COLORREF crColor)
{
    const POINT points[2] = {from, to};
    DrawPolyline(points, nPenStyle, nWidth, crColor);
}

void SvgTarget::DrawPolyline(std::span<const POINT> points, int nPenStyle, int nWidth, COLORREF crColor)
{
    if (points.size() < 2) {
        return;
    }
    // Comes before any of the polyline's text, because a change of pen writes group tags of its
    // own.
    UsePen(Pen{nPenStyle, nWidth, crColor});
    // The document is shifted for odd widths; an even-width line in the window is centred on
    // its coordinates.
    m_rOut += nWidth % 2 == 0 ? "<polyline transform=\"translate(-.5 -.5)\" points=\"" : "<polyline points=\"";
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) {
            m_rOut += ' ';
        }
        AppendInt(m_rOut, points[i].x);
        m_rOut += ',';
        AppendInt(m_rOut, points[i].y);
    }
    m_rOut += "\"/>\n";
}

void SvgTarget::DrawText(POINT topLeft, std::string_view text, const DeviceFont& font, COLORREF crText, int nBkMode,
                         COLORREF crBack)
{
    if (!font.params) {
        return;
    }
    const ResolvedFace face = m_faces.Resolve(font);
    const std::size_t textClass = ClassOf(
        TextStyle{face.family, face.pixelSize, face.weight, face.italic, face.underline, face.strikeOut, crText});
    // A turned or stretched text is drawn in a frame of its own with the cell's top-left at 0, 0.
    const bool framed = font.params->escapement != 0 || face.stretch != 100;
    if (framed) {
        m_rOut += "<g transform=\"translate(";
        AppendShifted(m_rOut, topLeft.x);
        m_rOut += ' ';
        AppendShifted(m_rOut, topLeft.y);
        m_rOut += ')';
        // SVG applies the list from right to left: the text is stretched along its own line, then
        // turned, then moved into place.
        if (font.params->escapement != 0) {
            m_rOut += " rotate(";
            // Escapement is in tenths of a degree counter-clockwise, while SVG turns clockwise:
            // 900 gives rotate(-90).
            AppendNumber(m_rOut, -font.params->escapement / 10.0);
            m_rOut += ')';
        }
        if (face.stretch != 100) {
            m_rOut += " scale(";
            AppendNumber(m_rOut, face.stretch / 100.0);
            m_rOut += " 1)";
        }
        m_rOut += "\">";
    }
    // In a frame the translate already holds the position and its half-pixel shift, so coordinates
    // start at a plain 0; without one they carry both themselves.
    const auto appendX = [&] { framed ? AppendInt(m_rOut, 0) : AppendShifted(m_rOut, topLeft.x); };
    const auto appendY = [&](int below) {
        framed ? AppendInt(m_rOut, below) : AppendShifted(m_rOut, std::int64_t{topLeft.y} + below);
    };
    // Written before the text so that it lies beneath it, and inside the frame so that it is
    // turned and stretched along with it.
    if (nBkMode == OPAQUE) {
        m_rOut += "<rect x=\"";
        appendX();
        m_rOut += "\" y=\"";
        appendY(0);
        m_rOut += "\" width=\"";
        AppendNumber(m_rOut, m_faces.Advance(font, text));
        m_rOut += "\" height=\"";
        AppendNumber(m_rOut, face.cellHeight);
        m_rOut += "\" fill=\"";
        AppendColor(m_rOut, crBack);
        m_rOut += "\"/>";
    }
    m_rOut += "<text class=\"t";
    AppendInt(m_rOut, static_cast<long long>(textClass));
    m_rOut += "\" x=\"";
    appendX();
    m_rOut += "\" y=\"";
    // SVG places text by its baseline, while topLeft is the top of the cell, so the baseline's
    // distance is added.
    appendY(face.baseline);
    m_rOut += "\">";
    AppendEscaped(m_rOut, text);
    m_rOut += "</text>";
    m_rOut += framed ? "</g>\n" : "\n";
}

void SvgTarget::DrawBitmap(const CBitmap& bitmap, const RECT& source, const RECT& dest)
{
    const CSize size = bitmap.GetSize();
    const auto pixels = bitmap.GetPixels();
    if (size.cx <= 0 || size.cy <= 0 ||
        pixels.size() < static_cast<std::size_t>(size.cx) * static_cast<std::size_t>(size.cy)) {
        return;
    }
    // The block of the bitmap that is shown, encoded on its own as the window would copy it, as one
    // zlib stream, which suits a small picture of many colours.
    const auto* first = reinterpret_cast<const unsigned char*>(
        pixels.data() + static_cast<std::size_t>(source.top) * static_cast<std::size_t>(size.cx) +
        static_cast<std::size_t>(source.left));
    std::string png;
    // Rows are a whole bitmap width apart, at 4 bytes a pixel, even when source is narrower: in a
    // bitmap 10 wide, a source at column 2, row 3 starts at pixel 32 and continues at 42. source
    // must lie within the bitmap.
    const bool encoded =
        EncodePng(first, source.right - source.left, source.bottom - source.top,
                  static_cast<std::ptrdiff_t>(size.cx) * 4, [&png](const unsigned char* data, std::size_t length) {
                      // The pieces are gathered before the base64 step, since encoding each alone
                      // could put padding in the middle of the data.
                      png.append(reinterpret_cast<const char*>(data), length);
                      return true;
                  },
                  kPngOneStream);
    // Nothing has been added to the document yet, so a failed encoding leaves out the picture and
    // keeps the markup whole.
    if (!encoded) {
        return;
    }
    m_rOut += "<image";
    AppendBox(m_rOut, dest);
    // Whole source pixels cover whole device pixels, without blending neighbours.
    m_rOut += " preserveAspectRatio=\"none\" image-rendering=\"optimizeSpeed\" xlink:href=\"data:image/png;base64,";
    AppendBase64(m_rOut, png);
    m_rOut += "\"/>\n";
}

void SvgTarget::FillRect(const RECT& dest, COLORREF crColor)
{
    m_rOut += "<rect";
    AppendBox(m_rOut, dest);
    m_rOut += " fill=\"";
    AppendColor(m_rOut, crColor);
    m_rOut += "\"/>\n";
}

void RenderSvgDocument(std::string& rOut, int cx, int cy, const std::function<void(CDC*)>& draw, std::string_view title,
                       TextFaces& faces)
{
    auto svg = std::make_unique<SvgTarget>(rOut, cx, cy, title, faces);
    // Taken before the move, which empties svg; the object itself stays where it is, so the
    // callback can still reach it while DrawVectorPage keeps it alive.
    SvgTarget& rSvg = *svg;
    DrawVectorPage(std::move(svg), cx, cy, draw, [&rSvg] { rSvg.Finish(); });
}
