#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CBitmap.h"
#include "CDC.h"
#include "CFont.h"
#include "CPen.h"
#include "CString.h"
#include "GdiConstants.h"
#include "PdfTarget.h"
#include "TempDir.h"
#include "TestResources.h"

namespace fs = std::filesystem;

namespace {

const char* const kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Faces as a font engine might give them: the regular face at the em size asked for.
class FixedFaces final : public TextFaces {
public:
    ResolvedFace Resolve(const DeviceFont& font) override
    {
        ResolvedFace face;
        face.family = "DejaVu Sans";
        face.pixelSize = font.height < 0 ? -font.height : 15;
        face.weight = font.params->weight == 0 ? 400 : font.params->weight;
        face.italic = font.params->italic;
        face.underline = font.params->underline;
        face.strikeOut = font.params->strikeOut;
        face.baseline = static_cast<int>(std::lround(face.pixelSize * 0.928));
        face.cellHeight = face.pixelSize * 1.164;
        return face;
    }
    // The writer measures its texts in the faces' own files.
    double Advance(const DeviceFont&, std::string_view) override
    {
        ADD_FAILURE() << "the PDF writer asked for an advance";
        return 0;
    }
};

// Only the regular face has a file.
std::string RegularOnly(const std::string&, bool bold, bool italic)
{
    return bold || italic ? std::string() : std::string(kRegular);
}

struct Output {
    int status;
    std::string text;
};

Output RunCommand(const std::string& command)
{
    Output output{-1, {}};
    FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) {
        return output;
    }
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) {
        output.text.append(buffer, n);
    }
    const int status = ::pclose(pipe);
    output.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

bool HasTool(const char* name)
{
    return RunCommand(std::string("command -v ") + name).status == 0;
}

void Text(CDC* dc, int x, int y, const char* text, int weight = FW_NORMAL, BYTE underline = FALSE,
          BYTE strikeOut = FALSE)
{
    CFont font;
    font.CreateFont(-15, 0, 0, 0, weight, FALSE, underline, strikeOut, 0, 0, 0, 0, 0, "Arial");
    CFont* old = dc->SelectObject(&font);
    dc->TextOut(x, y, CString(text));
    dc->SelectObject(old);
}

void Line(CDC* dc, int style, int width, COLORREF color, POINT from, POINT to)
{
    CPen pen(style, width, color);
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(from.x, from.y);
    dc->LineTo(to.x, to.y);
    dc->SelectObject(old);
}

// A page of lines of each kind, fills, a stretched picture and texts.
void Drawing(CDC* dc)
{
    dc->FillSolidRect(RECT{10, 10, 30, 20}, RGB(0, 0, 255));
    Line(dc, PS_SOLID, 1, RGB(255, 0, 0), {40, 5}, {80, 5});
    Line(dc, PS_SOLID, 2, RGB(0, 128, 0), {40, 15}, {80, 15});
    Line(dc, PS_SOLID, 3, RGB(0, 0, 0), {90, 5}, {90, 40});
    Line(dc, PS_DASH, 1, RGB(255, 0, 255), {40, 30}, {100, 30});
    // A line far off the page is drawn as the window's pixels, cut to the page.
    Line(dc, PS_SOLID, 1, RGB(0, 0, 0), {5, 60}, {5, 100000});
    CDC memory;
    memory.CreateCompatibleDC(dc);
    CBitmap quad;
    quad.LoadBitmap(testres::IDB_QUAD);
    CBitmap* old = memory.SelectObject(&quad);
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowExt(1, 1);
    dc->SetViewportExt(4, 4);
    dc->BitBlt(25, 10, 2, 2, &memory, 0, 0, SRCCOPY);
    dc->SetMapMode(MM_TEXT);
    memory.SelectObject(old);
    Text(dc, 10, 50, "Współczynniki");
    Text(dc, 10, 70, "Przebieg nr 12");
}

class PdfTargetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kRegular)) {
            GTEST_SKIP() << kRegular << " is not installed";
        }
    }

    // Writes the drawing's document of cx x cy pixels to a file and returns its path.
    std::string Write(int cx, int cy, const std::function<void(CDC*)>& draw, std::string_view title = "Wykres ł")
    {
        FixedFaces faces;
        m_bytes.clear();
        EXPECT_TRUE(RenderPdfDocument(m_bytes, cx, cy, draw, title, faces, RegularOnly));
        const std::string path = (m_temp.Dir() / "page.pdf").string();
        std::ofstream(path, std::ios::binary) << m_bytes;
        return path;
    }

    const TempDir m_temp;
    std::string m_bytes;
};

struct Pixels {
    int width = 0;
    int height = 0;
    std::string rgb;

    COLORREF At(int x, int y) const
    {
        const std::size_t at =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
        return RGB(static_cast<unsigned char>(rgb[at]), static_cast<unsigned char>(rgb[at + 1]),
                   static_cast<unsigned char>(rgb[at + 2]));
    }
};

// The page as poppler draws it at the window's resolution.
Pixels Rendered(const std::string& path)
{
    Pixels pixels;
    const Output ppm = RunCommand("pdftoppm -r 96 -singlefile '" + path + "'");
    int maxValue = 0;
    int consumed = 0;
    if (ppm.status != 0 ||
        std::sscanf(ppm.text.c_str(), "P6 %d %d %d%n", &pixels.width, &pixels.height, &maxValue, &consumed) != 3) {
        return {};
    }
    pixels.rgb = ppm.text.substr(static_cast<std::size_t>(consumed) + 1);
    if (pixels.rgb.size() != static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * 3) {
        return {};
    }
    return pixels;
}

}  // namespace

TEST_F(PdfTargetTest, EveryObjectIsWhereTheCrossReferenceTableSays)
{
    Write(120, 90, Drawing);
    const std::size_t startxref = m_bytes.rfind("startxref\n");
    ASSERT_NE(startxref, std::string::npos);
    const std::size_t xref = std::stoul(m_bytes.substr(startxref + 10));
    ASSERT_EQ(m_bytes.compare(xref, 7, "xref\n0 "), 0);
    const std::size_t count = std::stoul(m_bytes.substr(xref + 7));
    std::size_t entry = m_bytes.find('\n', xref + 7) + 1;
    EXPECT_EQ(m_bytes.compare(entry, 20, "0000000000 65535 f \n"), 0);
    for (std::size_t number = 1; number < count; ++number) {
        entry += 20;
        const std::string line = m_bytes.substr(entry, 20);
        ASSERT_EQ(line.substr(10), " 00000 n \n") << number;
        const std::string object = std::to_string(number) + " 0 obj\n";
        EXPECT_EQ(m_bytes.compare(std::stoul(line.substr(0, 10)), object.size(), object), 0) << number;
    }
    EXPECT_EQ(m_bytes.compare(entry + 20, 8, "trailer\n"), 0);
    EXPECT_NE(m_bytes.find("/Size " + std::to_string(count) + "/"), std::string::npos);
    EXPECT_EQ(m_bytes.substr(m_bytes.size() - 6), "%%EOF\n");
}

TEST_F(PdfTargetTest, ReadersFindThePageItsTitleItsTextsAndTheEmbeddedSubset)
{
    if (!HasTool("pdfinfo") || !HasTool("qpdf")) {
        GTEST_SKIP() << "poppler-utils and qpdf are not installed";
    }
    const std::string path = Write(120, 90, Drawing);
    const Output check = RunCommand("qpdf --check '" + path + "'");
    EXPECT_EQ(check.status, 0) << check.text;
    const Output info = RunCommand("pdfinfo '" + path + "'");
    ASSERT_EQ(info.status, 0);
    EXPECT_NE(info.text.find("Title:           Wykres ł\n"), std::string::npos) << info.text;
    EXPECT_NE(info.text.find("Creator:         Wykres ł\n"), std::string::npos) << info.text;
    EXPECT_NE(info.text.find("Pages:           1\n"), std::string::npos) << info.text;
    // 120 x 90 pixels at 96 dots per inch are 90 x 67.5 points.
    EXPECT_NE(info.text.find("Page size:       90 x 67.5 pts"), std::string::npos) << info.text;
    const Output text = RunCommand("pdftotext '" + path + "' -");
    EXPECT_NE(text.text.find("Współczynniki"), std::string::npos) << text.text;
    EXPECT_NE(text.text.find("Przebieg nr 12"), std::string::npos) << text.text;
    const Output fonts = RunCommand("pdffonts '" + path + "'");
    EXPECT_TRUE(
        std::regex_search(fonts.text, std::regex("\n[A-Z]{6}\\+DejaVuSans +CID TrueType +Identity-H +yes yes yes ")))
        << fonts.text;
}

TEST_F(PdfTargetTest, PageRendersTheWindowsPixelsOfLinesFillsAndPictures)
{
    if (!HasTool("pdftoppm")) {
        GTEST_SKIP() << "poppler-utils is not installed";
    }
    const Pixels page = Rendered(Write(120, 90, Drawing));
    ASSERT_EQ(page.width, 120);
    ASSERT_EQ(page.height, 90);
    const COLORREF white = RGB(255, 255, 255);
    const struct {
        int x;
        int y;
        COLORREF color;
    } expected[] = {
        // The fill covers its rectangle, right and bottom edges left out.
        {10, 10, RGB(0, 0, 255)},
        {24, 19, RGB(0, 0, 255)},
        {9, 10, white},
        {15, 20, white},
        // A one-pixel line fills the row below its coordinates; like the window's painter on a
        // page, its ends are half a pixel right, where the renderer snaps them to the next edge.
        {41, 5, RGB(255, 0, 0)},
        {80, 5, RGB(255, 0, 0)},
        {81, 5, white},
        {60, 4, white},
        {60, 6, white},
        // An even width has its extra row above.
        {60, 14, RGB(0, 128, 0)},
        {60, 15, RGB(0, 128, 0)},
        {60, 13, white},
        {60, 16, white},
        // An odd width is centred on the column right of the coordinate.
        {89, 20, RGB(0, 0, 0)},
        {91, 20, RGB(0, 0, 0)},
        {88, 20, white},
        {92, 20, white},
        {90, 40, RGB(0, 0, 0)},
        // Dashes of four pixels, gaps of two, from the line's start.
        {41, 30, RGB(255, 0, 255)},
        {44, 30, RGB(255, 0, 255)},
        {45, 30, white},
        {47, 30, RGB(255, 0, 255)},
        {50, 30, RGB(255, 0, 255)},
        {51, 30, white},
        // The line from far off the page still shows on it.
        {5, 60, RGB(0, 0, 0)},
        {5, 89, RGB(0, 0, 0)},
        {4, 70, white},
        {6, 70, white},
        // The picture's 2 x 2 pixels, each a block of 4 x 4 with no blending at its edges.
        {100, 40, RGB(255, 0, 0)},
        {103, 43, RGB(255, 0, 0)},
        {104, 40, RGB(0, 255, 0)},
        {107, 43, RGB(0, 255, 0)},
        {100, 44, RGB(0, 0, 255)},
        {103, 47, RGB(0, 0, 255)},
        {104, 44, white},
        {108, 40, white},
        {100, 48, white},
        {99, 40, white},
        {100, 39, white},
    };
    for (const auto& pixel : expected) {
        EXPECT_EQ(page.At(pixel.x, pixel.y), pixel.color) << pixel.x << "," << pixel.y;
    }
    // The texts leave ink where their cells are.
    int ink = 0;
    for (int y = 50; y < 68; ++y) {
        for (int x = 10; x < 110; ++x) {
            ink += page.At(x, y) != white ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 100);
}

struct RefusedText {
    const char* name;
    const char* text;
    int weight;
    BYTE underline = FALSE;
    BYTE strikeOut = FALSE;
};

void PrintTo(const RefusedText& c, std::ostream* os)
{
    *os << c.name;
}

class PdfTargetRefusal : public PdfTargetTest, public ::testing::WithParamInterface<RefusedText> {};

// A text the window would set from a face the document cannot hold makes the document unusable,
// so that the caller writes it another way.
TEST_P(PdfTargetRefusal, DocumentIsNotThePicture)
{
    FixedFaces faces;
    std::string bytes;
    const RefusedText c = GetParam();
    EXPECT_FALSE(RenderPdfDocument(
        bytes, 50, 40, [&](CDC* dc) { Text(dc, 0, 0, c.text, c.weight, c.underline, c.strikeOut); }, "", faces,
        RegularOnly));
}

INSTANTIATE_TEST_SUITE_P(Cases, PdfTargetRefusal,
                         ::testing::Values(RefusedText{"FaceWithoutAFile", "x", FW_BOLD},
                                           RefusedText{"CharacterTheFaceLacks", "x \xEE\x80\x80", FW_NORMAL},
                                           RefusedText{"CharacterOfAnotherPlane", "\xF0\xAF\xA0\x80", FW_NORMAL},
                                           RefusedText{"Underlined", "x", FW_NORMAL, TRUE, FALSE},
                                           RefusedText{"StruckOut", "x", FW_NORMAL, FALSE, TRUE}));

TEST(PdfFile, NumbersAndTextStringsAreWrittenAsPdfReadsThem)
{
    const struct {
        double value;
        const char* text;
    } numbers[] = {{0, "0"},
                   {-0.0000001, "0"},
                   {1.5, "1.5"},
                   {-2.25, "-2.25"},
                   {600, "600"},
                   {0.1234567, "0.123457"},
                   {9.03125, "9.03125"},
                   {0.015625, "0.015625"},
                   {1e300 * 1e300, "0"}};
    for (const auto& n : numbers) {
        std::string out;
        AppendPdfNumber(out, n.value);
        EXPECT_EQ(out, n.text) << n.value;
    }
    EXPECT_EQ(PdfTextString("Ab"), "<FEFF00410062>");
    EXPECT_EQ(PdfTextString("ł\xF0\x9F\x98\x80"), "<FEFF0142D83DDE00>");
    EXPECT_EQ(PdfTextString("\xFF"), "<FEFFFFFD>");
}
