#include "PdfTarget.h"

#include <cmath>
#include <cstdint>
#include <set>
#include <fstream>
#include <iterator>
#include <numbers>
#include <utility>
#include <vector>

#include "CBitmap.h"
#include "CDC.h"
#include "CFont.h"
#include "FontStyles.h"
#include "GdiConstants.h"
#include "LinePixels.h"
#include "LineRunTarget.h"
#include "TrueTypeFace.h"

struct PdfTarget::EmbeddedFace {
    truetype::Face face;
    int number;  // of the Type0 font object, also its resource name
    std::set<std::uint16_t> glyphs;
    std::map<std::uint16_t, char32_t> characters;  // the first character each glyph showed
};

namespace {

// A picture ending exactly on a pixel's edge gets a column and a row more from renderers that
// take every pixel an image touches (poppler's does); ending a hair short keeps its own pixels.
constexpr double kImageEdgeInset = 1.0 / 1024;
// The largest em, in pixels, a text is set in, far above any the device context asks for; the
// fixed-point advances stay well inside 64 bits below it.
constexpr int kMaxPixelSize = 1 << 16;

void AppendColor(std::string& out, COLORREF color)
{
    for (const unsigned channel : {GetRValue(color), GetGValue(color), GetBValue(color)}) {
        AppendPdfNumber(out, channel / 255.0);
        out += ' ';
    }
}

void AppendPoint(std::string& out, double x, double y, const char* op)
{
    AppendPdfNumber(out, x);
    out += ' ';
    AppendPdfNumber(out, y);
    out += ' ';
    out += op;
    out += '\n';
}

void AppendHex4(std::string& out, unsigned value)
{
    static const char hex[] = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4) {
        out += hex[(value >> shift) & 15u];
    }
}

// The advance the window's font engine gives a glyph, in pixels: the design advance scaled to the
// pixel size in 16.16 fixed point, rounded, then cut to whole 64ths, as FreeType reports the
// unhinted advance and Qt keeps it. Texts then sit glyph for glyph where the window puts them.
double EngineAdvance(int designAdvance, int pixelSize, int unitsPerEm)
{
    const std::int64_t scale = (std::int64_t{pixelSize} * 64 * 65536 + unitsPerEm / 2) / unitsPerEm;
    const std::int64_t linear = (std::int64_t{designAdvance} * scale + 32) / 64;
    return static_cast<double>(linear >> 10) / 64.0;
}

int ThousandthsOfEm(int units, int unitsPerEm)
{
    return static_cast<int>(std::lround(units * 1000.0 / unitsPerEm));
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

PdfTarget::PdfTarget(std::string& rOut, int cx, int cy, std::string_view title, TextFaces& faces,
                     FaceFileLookup faceFiles)
    : m_file(rOut),
      m_cx(cx),
      m_cy(cy),
      m_title(title),
      m_faces(faces),
      m_faceFiles(std::move(faceFiles))
{
    // The catalog, the page tree, the page, its contents and the information, in that order.
    for (int i = 0; i < 5; ++i) {
        m_file.Reserve();
    }
    // Device pixels, y down, each 72/96 of a point; strokes with flat caps and bevelled joins.
    m_content += "0.75 0 0 -0.75 0 ";
    AppendPdfNumber(m_content, cy * 0.75);
    m_content += " cm 0 J 2 j\n";
}

PdfTarget::~PdfTarget() = default;

int PdfTarget::GetDeviceCaps(int nIndex) const
{
    return PixelDeviceCaps(nIndex, m_cx, m_cy);
}

void PdfTarget::SetFill(COLORREF color)
{
    if (color != m_fill) {
        m_fill = color;
        AppendColor(m_content, color);
        m_content += "rg\n";
    }
}

void PdfTarget::SetStroke(const Stroke& stroke)
{
    if (stroke.color != m_stroke.color) {
        AppendColor(m_content, stroke.color);
        m_content += "RG\n";
    }
    if (stroke.width != m_stroke.width) {
        AppendPdfInt(m_content, stroke.width);
        m_content += " w\n";
    }
    if (stroke.style != m_stroke.style || (stroke.width != m_stroke.width && stroke.style != PS_SOLID)) {
        // The window's dashes and dots, in pen widths.
        if (stroke.style == PS_DASH || stroke.style == PS_DOT) {
            m_content += '[';
            AppendPdfInt(m_content, (stroke.style == PS_DASH ? 4LL : 1LL) * stroke.width);
            m_content += ' ';
            AppendPdfInt(m_content, 2LL * stroke.width);
            m_content += "] 0 d\n";
        } else {
            m_content += "[] 0 d\n";
        }
    }
    m_stroke = stroke;
}

void PdfTarget::DrawLine(POINT from, POINT to, int nPenStyle, int nWidth, COLORREF crColor)
{
    const POINT points[2] = {from, to};
    DrawPolyline(points, nPenStyle, nWidth, crColor);
}

void PdfTarget::FillLinePixels(POINT from, POINT to, int nPenStyle, int nWidth, COLORREF crColor)
{
    bool any = false;
    std::string path;
    ForEachLinePixels(from, to, nWidth, nPenStyle, RECT{-1, -1, m_cx + 1, m_cy + 1}, [&](const RECT& r) {
        AppendPdfInt(path, r.left);
        path += ' ';
        AppendPdfInt(path, r.top);
        path += ' ';
        AppendPdfInt(path, std::int64_t{r.right} - r.left);
        path += ' ';
        AppendPdfInt(path, std::int64_t{r.bottom} - r.top);
        path += " re\n";
        any = true;
    });
    if (any) {
        SetFill(crColor);
        m_content += path;
        m_content += "f*\n";
    }
}

void PdfTarget::DrawPolyline(std::span<const POINT> points, int nPenStyle, int nWidth, COLORREF crColor)
{
    if (points.size() < 2) {
        return;
    }
    // A run that leaves what can show is drawn as the window's pixels, segment by segment, cut to
    // the page; a path that far out would lose its precision in a page's numbers.
    const double margin = nWidth + 2.0;
    for (const POINT& point : points) {
        if (point.x < -margin || point.y < -margin || point.x > m_cx + margin || point.y > m_cy + margin) {
            for (std::size_t i = 1; i < points.size(); ++i) {
                FillLinePixels(points[i - 1], points[i], nPenStyle, nWidth, crColor);
            }
            return;
        }
    }
    SetStroke(Stroke{crColor, nWidth, nPenStyle == PS_DASH || nPenStyle == PS_DOT ? nPenStyle : PS_SOLID});
    // A page centres a line on its coordinates, while the window puts an odd-width line's middle
    // pixel right of and below them; half a pixel matches the two.
    const double shift = nWidth % 2 != 0 ? 0.5 : 0.0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        AppendPoint(m_content, points[i].x + shift, points[i].y + shift, i == 0 ? "m" : "l");
    }
    m_content += "S\n";
}

PdfTarget::EmbeddedFace* PdfTarget::FaceFor(const std::string& family, bool bold, bool italic)
{
    auto key = std::tuple{family, bold, italic};
    auto path = m_paths.find(key);
    if (path == m_paths.end()) {
        path = m_paths.emplace(std::move(key), m_faceFiles ? m_faceFiles(family, bold, italic) : std::string()).first;
    }
    auto found = m_embedded.find(path->second);
    if (found == m_embedded.end()) {
        std::unique_ptr<EmbeddedFace> embedded;
        if (!path->second.empty()) {
            if (std::optional<truetype::Face> face = truetype::Face::Parse(ReadFile(path->second))) {
                embedded = std::make_unique<EmbeddedFace>(EmbeddedFace{std::move(*face), m_file.Reserve(), {}, {}});
            }
        }
        found = m_embedded.emplace(path->second, std::move(embedded)).first;
    }
    return found->second.get();
}

void PdfTarget::DrawText(POINT topLeft, std::string_view text, const DeviceFont& font, COLORREF crText, int nBkMode,
                         COLORREF crBack)
{
    if (!font.params) {
        return;
    }
    const ResolvedFace face = m_faces.Resolve(font);
    // Lines under or through a text sit where the engine's own metrics put them, and a stretched
    // face has the engine's advances at its width; neither is worked out here. Nor are sizes no
    // page shows, whose advances would leave the fixed-point range they are worked out in.
    if (face.underline || face.strikeOut || face.stretch != 100 || face.pixelSize <= 0 ||
        face.pixelSize > kMaxPixelSize) {
        m_failed = true;
        return;
    }
    EmbeddedFace* embedded = FaceFor(face.family, font_styles::IsBoldWeight(font.params->weight), font.params->italic);
    if (!embedded) {
        m_failed = true;
        return;
    }
    const std::u32string characters = DecodeUtf8(text);
    std::vector<std::uint16_t> glyphs;
    glyphs.reserve(characters.size());
    for (const char32_t character : characters) {
        glyphs.push_back(embedded->face.GlyphOf(character));
        if (glyphs.back() == 0) {
            m_failed = true;
            return;
        }
    }
    // The text's own frame: the cell's top-left at 0, 0, turned as the text is.
    m_content += "q ";
    const double angle = -font.params->escapement / 10.0 * std::numbers::pi / 180.0;
    const double cosine = font.params->escapement == 0 ? 1.0 : std::cos(angle);
    const double sine = font.params->escapement == 0 ? 0.0 : std::sin(angle);
    for (const double value : {cosine, sine, -sine, cosine}) {
        AppendPdfNumber(m_content, value);
        m_content += ' ';
    }
    AppendPdfInt(m_content, topLeft.x);
    m_content += ' ';
    AppendPdfInt(m_content, topLeft.y);
    m_content += " cm\n";
    if (nBkMode == OPAQUE) {
        AppendColor(m_content, crBack);
        m_content += "rg 0 0 ";
        // The text's whole advance, the sum of the glyphs' as the window's engine measures it.
        double advance = 0;
        for (const std::uint16_t glyph : glyphs) {
            advance +=
                EngineAdvance(embedded->face.AdvanceOf(glyph), face.pixelSize, embedded->face.Metrics().unitsPerEm);
        }
        AppendPdfNumber(m_content, advance);
        m_content += ' ';
        AppendPdfNumber(m_content, face.cellHeight);
        m_content += " re f\n";
    }
    AppendColor(m_content, crText);
    m_content += "rg BT /F";
    AppendPdfInt(m_content, embedded->number);
    m_content += ' ';
    AppendPdfInt(m_content, face.pixelSize);
    m_content += " Tf 1 0 0 -1 0 ";
    AppendPdfInt(m_content, face.baseline);
    m_content += " Tm\n";
    const truetype::FaceMetrics& metrics = embedded->face.Metrics();
    // Each glyph is placed from the one before by the engine's own advance, a whole number of
    // 64ths that a renderer adds up exactly; the font's widths, the design advances, would put
    // glyphs a hair away from the window's places, enough to move one onto another sub-pixel
    // position where a renderer snaps glyphs.
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const std::uint16_t glyph = glyphs[i];
        embedded->glyphs.insert(glyph);
        embedded->characters.emplace(glyph, characters[i]);
        if (i > 0) {
            const int previous = embedded->face.AdvanceOf(glyphs[i - 1]);
            AppendPdfNumber(m_content, EngineAdvance(previous, face.pixelSize, metrics.unitsPerEm));
            m_content += " 0 Td ";
        }
        m_content += '<';
        AppendHex4(m_content, glyph);
        m_content += "> Tj\n";
    }
    m_content += "ET Q\n";
}

void PdfTarget::DrawBitmap(const CBitmap& bitmap, const RECT& source, const RECT& dest)
{
    const CSize size = bitmap.GetSize();
    const auto pixels = bitmap.GetPixels();
    if (size.cx <= 0 || size.cy <= 0 ||
        pixels.size() < static_cast<std::size_t>(size.cx) * static_cast<std::size_t>(size.cy)) {
        return;
    }
    // The block of the bitmap that is shown, as rows of red, green and blue.
    const auto width = static_cast<std::size_t>(source.right - source.left);
    const auto height = static_cast<std::size_t>(source.bottom - source.top);
    std::string samples;
    samples.reserve(width * height * 3);
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint32_t* row = pixels.data() +
                                   (static_cast<std::size_t>(source.top) + y) * static_cast<std::size_t>(size.cx) +
                                   static_cast<std::size_t>(source.left);
        for (std::size_t x = 0; x < width; ++x) {
            samples += static_cast<char>((row[x] >> 16) & 0xFFu);
            samples += static_cast<char>((row[x] >> 8) & 0xFFu);
            samples += static_cast<char>(row[x] & 0xFFu);
        }
    }
    const int number = m_file.Reserve();
    std::string entries = "/Type/XObject/Subtype/Image/Width ";
    AppendPdfInt(entries, static_cast<long long>(width));
    entries += "/Height ";
    AppendPdfInt(entries, static_cast<long long>(height));
    entries += "/ColorSpace/DeviceRGB/BitsPerComponent 8";
    m_file.Stream(number, entries, samples);
    m_xobjects += "/Im";
    AppendPdfInt(m_xobjects, number);
    m_xobjects += ' ';
    AppendPdfInt(m_xobjects, number);
    m_xobjects += " 0 R";
    // The image's first row at the top of its box, whole source pixels on whole device pixels.
    const double boxWidth = static_cast<double>(std::int64_t{dest.right} - dest.left) - kImageEdgeInset;
    const double boxHeight = static_cast<double>(std::int64_t{dest.bottom} - dest.top) - kImageEdgeInset;
    m_content += "q ";
    AppendPdfNumber(m_content, boxWidth);
    m_content += " 0 0 ";
    AppendPdfNumber(m_content, -boxHeight);
    m_content += ' ';
    AppendPdfInt(m_content, dest.left);
    m_content += ' ';
    AppendPdfNumber(m_content, dest.top + boxHeight);
    m_content += " cm /Im";
    AppendPdfInt(m_content, number);
    m_content += " Do Q\n";
}

void PdfTarget::FillRect(const RECT& dest, COLORREF crColor)
{
    SetFill(crColor);
    AppendPdfInt(m_content, dest.left);
    m_content += ' ';
    AppendPdfInt(m_content, dest.top);
    m_content += ' ';
    AppendPdfInt(m_content, std::int64_t{dest.right} - dest.left);
    m_content += ' ';
    AppendPdfInt(m_content, std::int64_t{dest.bottom} - dest.top);
    m_content += " re f\n";
}

void PdfTarget::WriteFont(const EmbeddedFace& embedded)
{
    const truetype::Face& face = embedded.face;
    const truetype::FaceMetrics& metrics = face.Metrics();
    const int em = metrics.unitsPerEm;
    // A subset is named by a tag of six capitals, here taken from the glyphs it holds.
    std::uint32_t hash = 2166136261u;
    for (const std::uint16_t glyph : embedded.glyphs) {
        hash = (hash ^ glyph) * 16777619u;
    }
    std::string name;
    for (int i = 0; i < 6; ++i) {
        name += static_cast<char>('A' + hash % 26);
        hash /= 26;
    }
    name += '+';
    name += face.PostScriptName();

    const int fontFile = m_file.Reserve();
    const int descriptor = m_file.Reserve();
    const int descendant = m_file.Reserve();
    const int toUnicode = m_file.Reserve();

    const std::string subset = face.Subset(embedded.glyphs);
    std::string entries = "/Length1 ";
    AppendPdfInt(entries, static_cast<long long>(subset.size()));
    m_file.Stream(fontFile, entries, subset);

    // Symbolic, as its glyphs are found by number; fixed pitch and italic as the face says.
    const int flags = 4 | (metrics.fixedPitch ? 1 : 0) | (metrics.italicAngle != 0 ? 64 : 0);
    std::string object = "<</Type/FontDescriptor/FontName/" + name + "/Flags ";
    AppendPdfInt(object, flags);
    object += "/FontBBox[";
    for (const int value : {metrics.xMin, metrics.yMin, metrics.xMax, metrics.yMax}) {
        AppendPdfInt(object, ThousandthsOfEm(value, em));
        object += ' ';
    }
    object += "]/ItalicAngle ";
    AppendPdfNumber(object, metrics.italicAngle);
    object += "/Ascent ";
    AppendPdfInt(object, ThousandthsOfEm(metrics.ascent, em));
    object += "/Descent ";
    AppendPdfInt(object, ThousandthsOfEm(metrics.descent, em));
    object += "/CapHeight ";
    AppendPdfInt(object, ThousandthsOfEm(metrics.capHeight, em));
    object += "/StemV 80/FontFile2 ";
    AppendPdfInt(object, fontFile);
    object += " 0 R>>";
    m_file.Object(descriptor, object);

    // The glyphs' widths in runs of consecutive numbers.
    object = "<</Type/Font/Subtype/CIDFontType2/BaseFont/" + name +
             "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>/FontDescriptor ";
    AppendPdfInt(object, descriptor);
    object += " 0 R/CIDToGIDMap/Identity/W[";
    int previous = -2;
    for (const std::uint16_t glyph : embedded.glyphs) {
        if (glyph != previous + 1) {
            if (previous >= 0) {
                object += ']';
            }
            AppendPdfInt(object, glyph);
            object += '[';
        } else {
            object += ' ';
        }
        AppendPdfInt(object, ThousandthsOfEm(face.AdvanceOf(glyph), em));
        previous = glyph;
    }
    if (previous >= 0) {
        object += ']';
    }
    object += "]>>";
    m_file.Object(descendant, object);

    std::string cmap = "/CIDInit/ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                       "/CIDSystemInfo<</Registry(Adobe)/Ordering(UCS)/Supplement 0>>def\n"
                       "/CMapName/Adobe-Identity-UCS def\n/CMapType 2 def\n"
                       "1 begincodespacerange\n<0000><FFFF>\nendcodespacerange\n";
    // At most a hundred mappings to a block, as CMap readers expect.
    std::size_t inBlock = 0;
    for (auto it = embedded.characters.begin(); it != embedded.characters.end(); ++it) {
        if (inBlock == 0) {
            const auto left = static_cast<std::size_t>(std::distance(it, embedded.characters.end()));
            AppendPdfInt(cmap, static_cast<long long>(std::min<std::size_t>(left, 100)));
            cmap += " beginbfchar\n";
        }
        cmap += '<';
        AppendHex4(cmap, it->first);
        cmap += "><";
        const char32_t code = it->second;
        if (code >= 0x10000) {
            AppendHex4(cmap, 0xD800u + static_cast<unsigned>((code - 0x10000) >> 10));
            AppendHex4(cmap, 0xDC00u + static_cast<unsigned>((code - 0x10000) & 0x3FFu));
        } else {
            AppendHex4(cmap, static_cast<unsigned>(code));
        }
        cmap += ">\n";
        if (++inBlock == 100 || std::next(it) == embedded.characters.end()) {
            cmap += "endbfchar\n";
            inBlock = 0;
        }
    }
    cmap += "endcmap\nCMapName currentdict/CMap defineresource pop\nend\nend\n";
    m_file.Stream(toUnicode, {}, cmap);

    object = "<</Type/Font/Subtype/Type0/BaseFont/" + name + "/Encoding/Identity-H/DescendantFonts[";
    AppendPdfInt(object, descendant);
    object += " 0 R]/ToUnicode ";
    AppendPdfInt(object, toUnicode);
    object += " 0 R>>";
    m_file.Object(embedded.number, object);
}

bool PdfTarget::Finish()
{
    std::string fonts;
    for (const auto& [path, embedded] : m_embedded) {
        if (embedded) {
            WriteFont(*embedded);
            fonts += "/F";
            AppendPdfInt(fonts, embedded->number);
            fonts += ' ';
            AppendPdfInt(fonts, embedded->number);
            fonts += " 0 R";
        }
    }
    m_file.Object(1, "<</Type/Catalog/Pages 2 0 R>>");
    m_file.Object(2, "<</Type/Pages/Kids[3 0 R]/Count 1>>");
    std::string page = "<</Type/Page/Parent 2 0 R/MediaBox[0 0 ";
    AppendPdfNumber(page, m_cx * 0.75);
    page += ' ';
    AppendPdfNumber(page, m_cy * 0.75);
    page += "]/Resources<</ProcSet[/PDF/Text/ImageC]/Font<<" + fonts + ">>/XObject<<" + m_xobjects +
            ">>>>/Contents 4 0 R>>";
    m_file.Object(3, page);
    m_file.Stream(4, {}, m_content);
    const std::string title = PdfTextString(m_title);
    m_file.Object(5, "<</Title" + title + "/Creator" + title + ">>");
    m_file.Finish(1, 5);
    return !m_failed;
}

bool RenderPdfDocument(std::string& rOut, int cx, int cy, const std::function<void(CDC*)>& draw, std::string_view title,
                       TextFaces& faces, const FaceFileLookup& faceFiles)
{
    auto pdf = std::make_unique<PdfTarget>(rOut, cx, cy, title, faces, faceFiles);
    PdfTarget& rPdf = *pdf;
    bool bFinished = false;
    DrawVectorPage(std::move(pdf), cx, cy, draw, [&] { bFinished = rPdf.Finish(); });
    return bFinished;
}
