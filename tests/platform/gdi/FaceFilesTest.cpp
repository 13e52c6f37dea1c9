// Text faces worked out from the faces' files agree with the font engine's, on every face file
// the system has and for the fonts a drawing may ask for; an SVG export written with them is the
// export the GUI layer writes.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QRawFont>
#include <QString>

#include <gtest/gtest.h>

#include "CDC.h"
#include "CFont.h"
#include "CString.h"
#include "FaceTables.h"
#include "FileExport.h"
#include "FileTextFaces.h"
#include "Fonts.h"
#include "PainterDC.h"
#include "GdiConstants.h"
#include "PngExport.h"
#include "SvgExport.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

// A folder that does not exist sets the error and gives an end iterator, so it is passed over
// without an exception. An error during the walk ends that folder's search and keeps the files
// found so far. Extensions are compared as written, so ".TTF" and collections (".ttc") are not
// taken.
std::vector<fs::path> SystemFaceFiles()
{
    std::vector<fs::path> files;
    for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
        std::error_code error;
        for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
            const std::string extension = it->path().extension().string();
            if (it->is_regular_file() && (extension == ".ttf" || extension == ".otf"))
                files.push_back(it->path());
        }
    }
    return files;
}

// The fonts a drawing may ask for, as parameters and their device heights and widths.
struct AskedFont {
    // Names the case in failure messages; it takes no part in the font.
    const char* what;
    // As in GDI, a positive height is the height of the cell, a negative one that of the em, and 0
    // asks for the default.
    int height;
    int weight;
    bool italic;
    bool underline;
    bool strikeOut;
    // In tenths of a degree, so the 450 of the turned font is 45 degrees.
    int escapement;
    const char* face;
};

// The first entry is also the starting point of the misses test, which changes one thing at a time
// in it. It must stay a font that the files can answer for, or those cases would miss for the
// wrong reason.
constexpr AskedFont kFonts[] = {
    {"the small labels' font", 18, FW_NORMAL, false, false, false, 0, "mala"},
    {"the large labels' font", 20, FW_NORMAL, true, false, false, 0, "duza"},
    {"the stock font's height, 0", 0, 0, false, false, false, 0, ""},
    {"a tiny cell", 1, FW_NORMAL, false, false, false, 0, "x"},
    {"an em of 12", -12, FW_NORMAL, false, false, false, 0, "x"},
    {"an em of 37, bold", -37, FW_BOLD, false, false, false, 0, "x"},
    {"a large bold italic cell", 64, FW_BOLD, true, false, false, 0, "x"},
    {"underlined and struck out", 25, FW_NORMAL, false, true, true, 0, "x"},
    {"turned", 30, FW_NORMAL, true, false, false, 450, "x"},
    {"a huge cell", 1000, FW_NORMAL, false, false, false, 0, "x"},
};

// The cell's width is not among the parameters set here. It is the last member of DeviceFont,
// which the tests fill in themselves.
FontParameters ParametersOf(const AskedFont& asked)
{
    FontParameters params;
    params.height = asked.height;
    params.weight = asked.weight;
    params.italic = asked.italic;
    params.underline = asked.underline;
    params.strikeOut = asked.strikeOut;
    params.escapement = asked.escapement;
    params.faceName = asked.face;
    return params;
}

// The family the plot falls back to, for the length of a test.
class WithFallbackFamily : public ::testing::Test {
protected:
    // The old family is saved as a string before the new one is set, since members are initialised
    // before the constructor's body runs. The destructor puts it back even when the test has
    // failed, so the setting, shared by the whole process, does not reach other tests.
    WithFallbackFamily() : m_previous(CFont::GetFallbackFamily()) { CFont::SetFallbackFamily("DejaVu Sans"); }
    ~WithFallbackFamily() override { CFont::SetFallbackFamily(m_previous.c_str()); }

    const std::string m_previous;
};

using FaceFiles = WithFallbackFamily;

}  // namespace

// Compares ascent and descent at fifteen pixel sizes for each file, exactly and without tolerance,
// so the rounding must be the engine's as well as the scale.
TEST(FaceHeights, AreTheFontEnginesOnEveryFaceFileOfTheSystem)
{
    const std::vector<fs::path> files = SystemFaceFiles();
    // Without any files the loop would check nothing and the test would pass.
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        const std::optional<face_tables::Heights> heights = face_tables::Read(file.string());
        ASSERT_TRUE(heights) << file;
        for (const int pixels : {1, 5, 8, 11, 12, 15, 16, 17, 18, 20, 24, 33, 48, 100, 1000}) {
            // The heights depend on the hinting, so the engine's font is given a fixed one and not
            // left to the system's settings.
            const QRawFont engine(QString::fromStdString(file.string()), pixels, QFont::PreferVerticalHinting);
            ASSERT_TRUE(engine.isValid()) << file;
            EXPECT_EQ(face_tables::ScaledHeight(heights->ascender, heights->unitsPerEm, pixels), engine.ascent())
                << file << " at " << pixels;
            EXPECT_EQ(face_tables::ScaledHeight(heights->descender, heights->unitsPerEm, pixels), engine.descent())
                << file << " at " << pixels;
        }
    }
}

TEST_F(FaceFiles, ResolveEveryFontAsTheFontEngineDoes)
{
    FontFaces engine;
    FileTextFaces files;
    for (const AskedFont& asked : kFonts) {
        const FontParameters params = ParametersOf(asked);
        // DeviceFont holds a pointer to the parameters, so params must live as long as font is
        // used.
        const DeviceFont font{&params, asked.height, 0};
        EXPECT_EQ(files.Resolve(font), engine.Resolve(font)) << asked.what;
        // One object serves all the fonts, so this shows that none of them up to here was a miss.
        EXPECT_FALSE(files.Missed()) << asked.what;
    }
}

TEST_F(FaceFiles, FontsTheFilesCannotAnswerForAreMisses)
{
    const struct {
        const char* what;
        FontParameters params;
        int width;
    } cases[] = {
        {"a width of its own", ParametersOf(kFonts[0]), 7},
        {"a weight between the files' own",
         [] {
             FontParameters p = ParametersOf(kFonts[0]);
             // Between FW_NORMAL, 400, and FW_BOLD, 700.
             p.weight = 500;
             return p;
         }(),
         0},
        {"the fallback family by name",
         [] {
             FontParameters p = ParametersOf(kFonts[0]);
             // The family the fixture set, differing only in case, so the name must be recognised
             // without regard to it.
             p.faceName = "dejavu sans";
             return p;
         }(),
         0},
    };
    for (const auto& c : cases) {
        // A new object for each case, so that a miss can come from no other case than its own.
        FileTextFaces files;
        files.Resolve(DeviceFont{&c.params, c.params.height, c.width});
        EXPECT_TRUE(files.Missed()) << c.what;
    }
    // Advances take glyphs, which the files' tables alone do not give.
    FileTextFaces files;
    // The same font with no width of its own, which the test above resolves without a miss, so the
    // miss here comes from asking for the advance.
    files.Advance(DeviceFont{&cases[0].params, 18, 0}, "x");
    EXPECT_TRUE(files.Missed());
}

TEST_F(FaceFiles, AnSvgExportWrittenWithThemIsTheGuiLayersExport)
{
    const auto draw = [](CDC* dc) {
        // The background is opaque until this is called, and an opaque text would make the export
        // with face files step aside, as the end of this test shows.
        dc->SetBkMode(TRANSPARENT);
        std::vector<CFont> fonts(std::size(kFonts));
        int y = 0;
        for (std::size_t i = 0; i < std::size(kFonts); ++i) {
            const AskedFont& a = kFonts[i];
            ASSERT_TRUE(fonts[i].CreateFont(a.height, 0, a.escapement, 0, a.weight, a.italic, a.underline, a.strikeOut,
                                            EASTEUROPE_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                            DEFAULT_QUALITY, DEFAULT_PITCH, a.face));
            CFont* old = dc->SelectObject(&fonts[i]);
            dc->TextOut(10, y, CString("Zaliczenie 4. Przebieg nr 12 \xC5\x81\xC3\xB3\xC5\xBA"));
            dc->SelectObject(old);
            // The ten texts start 40 apart, from 0 to 360, inside the 480 rows. The larger fonts
            // run over their neighbours, which does no harm as both exports get the same drawing.
            y += 40;
        }
        dc->MoveTo(0, 0);
        dc->LineTo(200, 300);
    };
    const TempDir temp;
    const std::string engine = (temp.Dir() / "engine.svg").string();
    const std::string files = (temp.Dir() / "files.svg").string();
    ASSERT_TRUE(ExportDrawingToFile(engine, 640, 480, draw, "Title").Succeeded());
    const std::optional<FileResult> written = ExportSvgWithFaceFiles(files, 640, 480, draw, "Title");
    // An empty optional means that the export was left to the GUI layer; one with a value holds
    // the result of an export that was tried. Both have to be checked before the files are
    // compared.
    ASSERT_TRUE(written && written->Succeeded());
    const auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_TRUE(read(files) == read(engine));

    // A text on its own background needs its advance: left to the GUI layer, nothing written.
    const std::string opaque = (temp.Dir() / "opaque.svg").string();
    // The default opaque background is the only thing in this drawing that stands in the way: the
    // text is one plain letter in the font already in use.
    EXPECT_FALSE(ExportSvgWithFaceFiles(
        opaque, 64, 48, [](CDC* dc) { dc->TextOut(1, 1, CString("x")); }, "Title"));
    EXPECT_FALSE(fs::exists(opaque));
}

namespace {

// Labels as the plot draws them, at places given in the picture's own pixels, over a line.
void Labels(CDC* dc, const std::vector<POINT>& places, int height, bool italic, const char* text)
{
    // No mapping mode is set, so units are pixels. For a place at 15, 10 the line runs from 10, 18
    // to 75, 18 and the text is then drawn over it, so the edges of its glyphs blend with the line
    // as well as with the background.
    dc->SetBkMode(TRANSPARENT);
    CFont font;
    ASSERT_TRUE(font.CreateFont(height, 0, 0, 0, FW_NORMAL, italic, 0, 0, EASTEUROPE_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "mala"));
    CFont* old = dc->SelectObject(&font);
    for (const POINT& at : places) {
        dc->MoveTo(at.x - 5, at.y + 8);
        dc->LineTo(at.x + 60, at.y + 8);
        dc->TextOut(at.x, at.y, CString(text));
    }
    dc->SelectObject(old);
}

// A file that cannot be read gives an empty string, and two of those would be equal. The test
// using this therefore asserts first that both exports succeeded.
std::string ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// Some places lie partly outside the picture, such as x -10 and y -8 or, in 800 x 600, x 790 and y
// 595, so the cutting of glyphs at the edges must agree too. The second picture has 4200 x 4100 x
// 4 = 68,880,000 bytes, over the 67,108,864 of 64 MiB.
TEST_F(FaceFiles, APngExportPaintedWithThemIsTheGuiLayersExportWholeAndInBlocks)
{
    const TempDir temp;
    const struct {
        const char* what;
        int cx, cy;
        std::vector<POINT> places;
    } cases[] = {
        {"the window's size", 800, 600, {{15, 10}, {700, 560}, {-10, 300}, {790, -8}, {400, 595}}},
        // Over 64 MiB of pixels: drawn a block of rows at a time, some labels across a block's edge.
        {"a picture drawn in blocks", 4200, 4100, {{10, 990}, {2000, 996}, {4190, 1994}, {30, 4095}, {1000, -12}}},
    };
    for (const auto& c : cases) {
        // Used for both exports, so it must give the same picture each time it runs. Upright and
        // italic labels share their places and overlap, which tests glyphs painted over other
        // glyphs.
        const auto draw = [&](CDC* dc) {
            Labels(dc, c.places, 18, false, "Zaliczenie 4. Przebieg nr 12");
            Labels(dc, c.places, 20, true, "-250 Programowanie obiektowe");
        };
        const std::string engine = (temp.Dir() / "engine.png").string();
        const std::string files = (temp.Dir() / "files.png").string();
        ASSERT_TRUE(ExportDrawingToFile(engine, c.cx, c.cy, draw).Succeeded()) << c.what;
        // Starts at 0 so that the 1.0 expected below shows that progress was told at all, and that
        // it ended with the whole.
        double done = 0;
        const std::optional<FileResult> written =
            ExportPngWithFaceFiles(files, c.cx, c.cy, draw, [&done](double part) { done = part; });
        ASSERT_TRUE(written && written->Succeeded()) << c.what;
        EXPECT_EQ(done, 1.0) << c.what;
        EXPECT_TRUE(ReadWhole(files) == ReadWhole(engine)) << c.what;
    }
}

// Each case differs from the plot's plain label, 18 high and not underlined, in one respect, so a
// failure points to the rule that did not hold. The export must return no result and create no
// file, which leaves the path free for the GUI layer.
TEST_F(FaceFiles, APngExportWithTextTheFilesCannotPaintIsLeftToTheGuiLayer)
{
    const TempDir temp;
    const struct {
        const char* what;
        int height;
        BYTE underline;
        const char* text;
    } cases[] = {
        {"an underline", 18, 1, "100"},
        {"a ligature", 18, 0, "fi"},
        {"an em over 64 pixels", 90, 0, "100"},
        {"a character of another script", 18, 0, "\xD0\x96"},
    };
    for (const auto& c : cases) {
        const std::string path = (temp.Dir() / "out.png").string();
        const std::optional<FileResult> written = ExportPngWithFaceFiles(
            path, 200, 100,
            [&](CDC* dc) {
                // Without this the opaque background alone could turn the export away, and the
                // cases would say nothing about their texts.
                dc->SetBkMode(TRANSPARENT);
                CFont font;
                ASSERT_TRUE(font.CreateFont(c.height, 0, 0, 0, FW_NORMAL, 0, c.underline, 0, EASTEUROPE_CHARSET,
                                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                                            "mala"));
                CFont* old = dc->SelectObject(&font);
                dc->TextOut(5, 5, CString(c.text));
                dc->SelectObject(old);
            },
            {});
        EXPECT_FALSE(written) << c.what;
        EXPECT_FALSE(fs::exists(path)) << c.what;
    }
}

// Draws the same picture at the two render sizes and expects equal images. The first case is the
// plot's usual labels; the other two have text that the font engine draws, so its output must fit
// in with the rest just as exactly.
TEST_F(FaceFiles, AWindowsPictureDrawnStraightOntoItsPixelsIsThePaintersPicture)
{
    const struct {
        const char* what;
        int height;
        BYTE underline;
    } cases[] = {
        {"the plot's labels", 18, 0},
        {"labels the font engine draws, underlined", 18, 1},
        {"labels the font engine draws, over 64 pixels", 90, 0},
    };
    for (const auto& c : cases) {
        const auto draw = [&](CDC* dc) {
            // The place at x -10 puts the start of a label beyond the left edge, so clipping is
            // compared as well.
            Labels(dc, {{15, 10}, {300, 200}, {-10, 150}}, c.height, false, "Zaliczenie 4. Przebieg nr 12");
            dc->SetBkMode(TRANSPARENT);
            CFont font;
            ASSERT_TRUE(font.CreateFont(c.height, 0, 0, 0, FW_NORMAL, 1, c.underline, 0, EASTEUROPE_CHARSET,
                                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                                        "duza"));
            CFont* old = dc->SelectObject(&font);
            dc->TextOut(40, 260, CString("Programowanie obiektowe"));
            dc->SelectObject(old);
        };
        const QImage window = RenderToImage(640, 400, draw, RenderSize::Screen);
        const QImage painter = RenderToImage(640, 400, draw, RenderSize::Any);
        // Two null images would count as equal. With the first known to be valid, a null second
        // one fails the comparison below.
        ASSERT_FALSE(window.isNull()) << c.what;
        EXPECT_TRUE(window == painter) << c.what;
    }
}
