/*
 * Exports drawings to PNG, SVG and PDF files and checks the bytes on disk, the message and what
 * else lies in the folder. A drawing is a callback on a CDC, handed to ExportDrawingToFile with a
 * path whose extension picks the format. PNG files are compared with RenderToImage of the same
 * callback, SVG files are searched as text, and the PDF page is measured with pdfinfo. Where an
 * export must fail over an existing file, old contents are written first, then read back and the
 * folder listed, so a damaged or left-over file shows.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <new>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <QColorSpace>
#include <QImage>

#include <ostream>

#include <gtest/gtest.h>

#include "CDC.h"
#include "CBitmap.h"
#include "CFont.h"
#include "CPen.h"
#include "CString.h"
#include "FileExport.h"
#include "GdiConstants.h"
#include "PainterDC.h"
#include "PngEncoder.h"
#include "TestResources.h"
#include "TempDir.h"
#include "WriteFaults.h"

namespace fs = std::filesystem;

namespace {

// Draws in 800 x 600 units on a 120 x 90 picture, a scale of 0.15: the line at y 300 from x 10 to
// 790 lands at y 45 from 1.5 to 118.5. The old pen is selected again before the red one goes out
// of scope, so the CDC is not left with a destroyed pen.
void Sketch(CDC* dc)
{
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetViewportExt(120, 90);
    dc->SetWindowExt(800, 600);
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CPen* old = dc->SelectObject(&red);
    dc->MoveTo(10, 300);
    dc->LineTo(790, 300);
    dc->SelectObject(old);
    dc->TextOut(100, 100, CString("Współczynniki"));
}

// A file that cannot be opened reads as an empty string, so comparing with "old contents" also
// notices a file that has gone.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Takes the names directly in the folder, without going into subfolders. Tests compare the whole
// set, so a temporary file left beside the export fails them as surely as a missing one.
std::set<std::string> Listing(const fs::path& dir)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// The pixels of a PNG as read: a file declares sRGB, the rendered image no colour space at all.
QImage PixelsOf(const QImage& image)
{
    // QImage compares formats as well as pixels, so both sides are brought to one format before
    // they are compared.
    QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    rgb.setColorSpace(QColorSpace());
    return rgb;
}

class Export : public ::testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return (m_dir / name).string(); }

    // m_dir is initialised from m_temp, so m_temp has to be declared first. It also owns the
    // folder, which must last as long as the paths made from it.
    const TempDir m_temp;
    const fs::path m_dir = m_temp.Dir();
};

TEST_F(Export, PngHoldsExactlyTheRenderedPixels)
{
    // The two spellings show that the extension is matched whatever its case and that the name is
    // written as it was given.
    for (const char* name : {"plot.png", "PLOT2.PNG"}) {
        const FileResult result = ExportDrawingToFile(PathOf(name), 120, 90, Sketch);
        ASSERT_TRUE(result.Succeeded()) << result.Message();
        EXPECT_TRUE(result.Message().empty());
        const QImage written(QString::fromStdString(PathOf(name)));
        ASSERT_FALSE(written.isNull()) << name;
        EXPECT_EQ(PixelsOf(written), RenderToImage(120, 90, Sketch)) << name;
        // Qt's reader takes the file's colours as sRGB and its pixels as 96 to the inch.
        EXPECT_EQ(written.colorSpace(), QColorSpace(QColorSpace::SRgb)) << name;
        // 96 dots per inch over 0.0254 metres per inch is 3779.5, which PNG stores as the whole
        // number 3780.
        EXPECT_EQ(written.dotsPerMeterX(), 3780) << name;
        EXPECT_EQ(written.dotsPerMeterY(), 3780) << name;
    }
    EXPECT_EQ(Listing(m_dir), (std::set<std::string>{"plot.png", "PLOT2.PNG"}));

    // Large images are compressed on several threads, into the same pixels.
    for (const QSize size : {QSize(1001, 999), QSize(1500, 1201)}) {
        const FileResult result = ExportDrawingToFile(PathOf("large.png"), size.width(), size.height(), Sketch);
        ASSERT_TRUE(result.Succeeded()) << result.Message();
        // Both sizes go to the same path, so the size check below also shows that the second
        // export replaced the first.
        const QImage written(QString::fromStdString(PathOf("large.png")));
        ASSERT_EQ(written.size(), size);
        EXPECT_EQ(PixelsOf(written), RenderToImage(size.width(), size.height(), Sketch)) << size.width();
        EXPECT_EQ(written.colorSpace(), QColorSpace(QColorSpace::SRgb)) << size.width();
    }
}

// A drawing with something of every kind across the whole picture, stretched from 800 x 600
// units: a zigzag, text in a large font and a stretched bitmap.
std::function<void(CDC*)> Busy(int cx, int cy)
{
    return [cx, cy](CDC* dc) {
        dc->SetMapMode(MM_ANISOTROPIC);
        dc->SetViewportExt(cx, cy);
        dc->SetWindowExt(800, 600);
        CPen red(PS_SOLID, 1, RGB(255, 0, 0));
        CPen* old = dc->SelectObject(&red);
        dc->MoveTo(0, 0);
        // x runs over the multiples of 7 up to 798, which are odd and even in turn. So the line
        // goes to y 10 at 7, to 590 at 14 and back to 10 at 21, and nearly every row of the
        // picture is crossed by many steep strokes.
        for (int x = 7; x < 800; x += 7)
            dc->LineTo(x, x % 2 == 0 ? 590 : 10);
        dc->SelectObject(old);
        CFont font;
        // A failed ASSERT returns from this lambda alone, not from the test that runs it, so the
        // export would go on with what was drawn so far.
        ASSERT_TRUE(font.CreateFont(20, 0, 0, 0, FW_NORMAL, 1, 0, 0, EASTEUROPE_CHARSET, OUT_DEFAULT_PRECIS,
                                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "duza"));
        CFont* oldFont = dc->SelectObject(&font);
        // Seventeen lines of text, at y 0, 37 and so on to 592, each shifted right by a third of
        // its y.
        for (int y = 0; y < 600; y += 37)
            dc->TextOut(20 + y / 3, y, CString("Zaliczenie 4. Przebieg nr 12"));
        dc->SelectObject(oldFont);
        CDC memory;
        ASSERT_TRUE(memory.CreateCompatibleDC(dc));
        CBitmap quad;
        ASSERT_TRUE(quad.LoadBitmap(testres::IDB_QUAD));
        CBitmap* oldBitmap = memory.SelectObject(&quad);
        dc->SetMapMode(MM_TEXT);
        // The origin moves to the middle of the picture. With the extents below, the bitmap then
        // fills the columns from cx / 2 to three quarters of cx: for 4200 x 4200 that is 2100 to
        // 3150, with each source pixel 1050 / 2 = 525 wide and 2100 high.
        dc->SetViewportOrg(cx / 2, 0);
        // The 2 x 2 pixels stretched over the whole height, across every block of rows.
        dc->SetMapMode(MM_ANISOTROPIC);
        dc->SetViewportExt(cx / 4, cy);
        dc->SetWindowExt(2, 2);
        dc->BitBlt(0, 0, 2, 2, &memory, 0, 0, SRCCOPY);
        // The bitmap is taken out of the memory CDC before either is destroyed. quad was declared
        // after memory and so is destroyed first.
        memory.SelectObject(oldBitmap);
    };
}

// A PNG too large to draw whole is drawn and compressed a block of rows at a time into the very
// bytes that drawing it whole and encoding it gives, and tells its progress after each block.
TEST_F(Export, ALargePngDrawnInBlocksIsTheFileOfTheWholePicture)
{
    // At four bytes a pixel the sizes come to 70,560,000 and 67,196,124 bytes. The second is just
    // over 64 MiB (67,108,864), and its odd width and great height give rows and blocks of another
    // shape than the square's.
    for (const QSize size : {QSize(4200, 4200), QSize(1503, 11177)}) {
        const auto draw = Busy(size.width(), size.height());
        std::vector<double> told;
        const FileResult result = ExportDrawingToFile(PathOf("blocks.png"), size.width(), size.height(), draw, {},
                                                      [&told](double done) { told.push_back(done); });
        ASSERT_TRUE(result.Succeeded()) << result.Message();
        const QImage whole = RenderToImage(size.width(), size.height(), draw);
        ASSERT_FALSE(whole.isNull());
        std::string encoded;
        // The encoder hands over its output in pieces. They are joined in the order they come,
        // which gives the file as it would be written from the whole picture.
        ASSERT_TRUE(EncodePng(whole.constBits(), whole.width(), whole.height(), whole.bytesPerLine(),
                              [&encoded](const unsigned char* data, std::size_t length) {
                                  encoded.append(reinterpret_cast<const char*>(data), length);
                                  return true;
                              }));
        // The comparison is made inside EXPECT_TRUE so that a failure prints the size of the
        // picture and not megabytes of binary data.
        EXPECT_TRUE(ReadAll(m_dir / "blocks.png") == encoded) << size.width() << "x" << size.height();
        // Progress is told once per block, so the number of calls shows that the picture really
        // was drawn in pieces. With a single block the comparison above would prove nothing about
        // the joins.
        ASSERT_GE(told.size(), 3u) << "drawn in " << told.size() << " blocks";
        EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
        EXPECT_GT(told.front(), 0.0);
        EXPECT_EQ(told.back(), 1.0);
    }
}

// The view box must be the 120 x 90 of the call, not the 800 x 600 units that Sketch draws in. The
// extension in mixed case must still choose SVG, and the accented text must come out as UTF-8 and
// not as character references.
TEST_F(Export, SvgHasTheClientSize)
{
    const FileResult result = ExportDrawingToFile(PathOf("plot.Svg"), 120, 90, Sketch);
    ASSERT_TRUE(result.Succeeded()) << result.Message();
    const std::string svg = ReadAll(m_dir / "plot.Svg");
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("viewBox=\"0 0 120 90\""), std::string::npos);
    EXPECT_NE(svg.find("Współczynniki"), std::string::npos);
}

// Counts matches that do not overlap, since each search resumes after the last match. part must
// not be empty: the search would then find the same place for ever.
std::size_t Occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

// Lines drawn end to start with one pen are one polyline, a pen is written once however many
// lines use it, and texts are XML whatever bytes they hold.
TEST_F(Export, SvgWritesRunsAsPolylinesPensOnceAndTextsAsXml)
{
    const auto draw = [](CDC* dc) {
        CPen red(PS_SOLID, 1, RGB(255, 0, 0));
        CPen blue(PS_SOLID, 3, RGB(0, 0, 255));
        CPen* old = dc->SelectObject(&red);
        dc->MoveTo(10, 10);
        dc->LineTo(50, 10);
        dc->LineTo(50, 40);
        dc->LineTo(10, 40);
        dc->MoveTo(60, 10);  // a new run with the same pen
        dc->LineTo(60, 80);
        dc->SelectObject(&blue);
        dc->LineTo(100, 80);  // continues where the last line ended, but with another pen
        dc->SelectObject(old);
        dc->TextOut(5, 50, CString("a<b & \"c\" > d \xFF end"));
    };
    const FileResult result = ExportDrawingToFile(PathOf("runs.svg"), 120, 90, draw);
    ASSERT_TRUE(result.Succeeded()) << result.Message();
    const std::string svg = ReadAll(m_dir / "runs.svg");
    // The lines make three runs: three red lines joined end to end, one red line after the MoveTo,
    // and one blue line that begins where the red one ended but cannot share its polyline.
    EXPECT_EQ(Occurrences(svg, "<polyline"), 3u) << svg;
    EXPECT_NE(svg.find("points=\"10,10 50,10 50,40 10,40\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("points=\"60,10 60,80\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("points=\"60,80 100,80\""), std::string::npos) << svg;
    // Two polylines are red, yet the colour may appear once, so it has to stand in a shared style
    // and not on each line.
    EXPECT_EQ(Occurrences(svg, "stroke=\"#ff0000\""), 1u) << svg;
    EXPECT_EQ(Occurrences(svg, "stroke=\"#0000ff\" stroke-width=\"3\""), 1u) << svg;
    // The byte FF can never occur in UTF-8, so it is replaced by U+FFFD, whose UTF-8 bytes are EF
    // BF BD. The markup characters and the quotes become entities.
    EXPECT_NE(svg.find(">a&lt;b &amp; &quot;c&quot; &gt; d \xEF\xBF\xBD end</text>"), std::string::npos) << svg;
}

// The style sheet names a generic family after each face, so a renderer without the face keeps
// a sans-serif layout, and uses only properties the common renderers (Inkscape, the browsers,
// librsvg) know: kerning is switched off with font-feature-settings, not font-kerning.
TEST_F(Export, SvgStylesNameAFallbackFamilyAndOnlyCommonProperties)
{
    const auto draw = [](CDC* dc) {
        CFont italic;
        ASSERT_TRUE(italic.CreateFont(20, 0, 0, 0, FW_BOLD, 1, 1, 0, EASTEUROPE_CHARSET, OUT_DEFAULT_PRECIS,
                                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "duza"));
        dc->MoveTo(0, 0);
        dc->LineTo(10, 10);
        dc->TextOut(5, 5, CString("plain"));
        CFont* old = dc->SelectObject(&italic);
        dc->TextOut(5, 40, CString("italic"));
        dc->SelectObject(old);
    };
    ASSERT_TRUE(ExportDrawingToFile(PathOf("styles.svg"), 120, 90, draw).Succeeded());
    const std::string svg = ReadAll(m_dir / "styles.svg");
    const auto open = svg.find("<style>");
    const auto close = svg.find("</style>");
    ASSERT_NE(open, std::string::npos);
    ASSERT_NE(close, std::string::npos);
    // "<style>" is seven characters long, so the sheet begins at open + 7 and its length leaves
    // those seven out.
    const std::string sheet = svg.substr(open + 7, close - open - 7);
    const std::set<std::string> known = {"fill",        "stroke",          "stroke-linejoin",
                                         "font-family", "font-size",       "font-weight",
                                         "font-style",  "text-decoration", "font-feature-settings"};
    int families = 0;
    // Goes from one opening brace to the next and takes the text up to the closing brace as one
    // rule's declarations. This relies on the sheet having no nested blocks.
    for (std::size_t at = sheet.find('{'); at != std::string::npos; at = sheet.find('{', at + 1)) {
        const std::string block = sheet.substr(at + 1, sheet.find('}', at) - at - 1);
        std::size_t start = 0;
        while (start < block.size()) {
            // The last declaration may lack a semicolon; find then gives npos, and min brings it
            // down to the end of the block. In "fill:none;stroke:red" the first piece ends at 9
            // and the second at 20, the size of the block.
            const std::size_t end = std::min(block.find(';', start), block.size());
            const std::string declaration = block.substr(start, end - start);
            const std::string name = declaration.substr(0, declaration.find(':'));
            EXPECT_EQ(known.count(name), 1u) << "property " << name << " in " << sheet;
            if (name == "font-family") {
                ++families;
                // ", sans-serif" is 12 characters long, so this compares exactly the end of the
                // declaration.
                EXPECT_EQ(declaration.substr(declaration.size() - 12), ", sans-serif") << declaration;
                // rfind with position 0 can match at the start only, which makes it a test for a
                // prefix. The quote in it shows that the face name is written quoted.
                EXPECT_EQ(declaration.rfind("font-family:\"", 0), 0u) << declaration;
            }
            start = end + 1;
        }
    }
    // One family for the font in use before any is selected, which draws "plain", and one for the
    // italic font.
    EXPECT_EQ(families, 2) << sheet;
    EXPECT_NE(sheet.find("text{font-feature-settings:\"kern\" 0}"), std::string::npos) << sheet;
}

TEST_F(Export, PdfIsOnePageOfTheClientSizeAt96Dpi)
{
    const FileResult result = ExportDrawingToFile(PathOf("plot.pdf"), 120, 90, Sketch);
    ASSERT_TRUE(result.Succeeded()) << result.Message();
    const std::string pdf = ReadAll(m_dir / "plot.pdf");
    ASSERT_EQ(pdf.rfind("%PDF-", 0), 0u);
    // pdfinfo's errors are thrown away so that a machine without it does not clutter the test's
    // output.
    const std::string command = "pdfinfo '" + PathOf("plot.pdf") + "' 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string info;
    char buffer[256];
    // fgets takes at most 255 characters at a time; a longer line comes in parts, which the
    // appending joins again.
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        info += buffer;
    }
    // The shell ends with 127 when it finds no such command, which shows here as a status other
    // than 0. The test is then skipped, after the file's PDF header has already been checked.
    if (::pclose(pipe) != 0) {
        GTEST_SKIP() << "pdfinfo is not available";
    }
    EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
    // 120 x 90 pixels at 96 dots per inch are 90 x 67.5 points; pages come in whole points.
    const auto at = info.find("Page size:");
    ASSERT_NE(at, std::string::npos) << info;
    double width = 0;
    double height = 0;
    ASSERT_EQ(std::sscanf(info.c_str() + at, "Page size: %lf x %lf pts", &width, &height), 2) << info;
    // Half a point of tolerance lets the height of 67.5 be rounded to 67 or to 68.
    EXPECT_NEAR(width, 90, 0.5);
    EXPECT_NEAR(height, 67.5, 0.5);
}

// One export that must fail: the file name, whose extension matters, the size asked for and the
// full message expected.
struct Failure {
    const char* file;
    int cx;
    int cy;
    const char* message;  // with {} for the path
};

// GoogleTest finds this by argument-dependent lookup and prints the case with it. Without it the
// struct would be shown as raw bytes, with pointer values that change from run to run.
void PrintTo(const Failure& f, std::ostream* os)
{
    *os << f.file << " " << f.cx << "x" << f.cy;
}

class ExportFailure : public Export, public ::testing::WithParamInterface<Failure> {};

TEST_P(ExportFailure, SaysWhatWentWrongAndLeavesTheOldFile)
{
    const Failure f = GetParam();
    const std::string path = PathOf(f.file);
    {
        // The stream is a temporary, closed at the end of the statement, so the old contents are
        // on disk before the export starts.
        std::ofstream(path) << "old contents";
    }
    const FileResult result = ExportDrawingToFile(path, f.cx, f.cy, Sketch);
    EXPECT_FALSE(result.Succeeded());
    std::string expected = f.message;
    // The message for an image that is too large names no path and has no {}, so it is compared as
    // it stands.
    if (const auto at = expected.find("{}"); at != std::string::npos) {
        expected.replace(at, 2, path);
    }
    EXPECT_EQ(result.Message(), expected);
    EXPECT_EQ(result.Message().find('\n'), std::string::npos);
    EXPECT_EQ(ReadAll(path), "old contents");
    EXPECT_EQ(Listing(m_dir), std::set<std::string>{f.file});
}

// The cases cover an unknown extension, none at all, a picture that at four bytes a pixel would
// take 40,000,000,000 bytes, and sizes with a zero and a negative side.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExportFailure,
    ::testing::Values(Failure{"x.bmp", 100, 100,
                              "cannot write '{}': unknown file type '.bmp' (use .png, .svg or .pdf)"},
                      Failure{"noextension", 100, 100, "cannot write '{}': no file extension (use .png, .svg or .pdf)"},
                      Failure{"x.png", 100000, 100000, "image of 100000x100000 pixels is too large to allocate"},
                      Failure{"x.svg", 0, 600, "cannot write '{}': the size 0x600 is not positive"},
                      Failure{"x.pdf", 800, -1, "cannot write '{}': the size 800x-1 is not positive"}));

TEST_F(Export, MemoryRunningOutWhileDrawingIsTheTooLargeErrorAndLeavesTheOldFile)
{
    for (const char* name : {"plot.png", "plot.svg", "plot.pdf"}) {
        const std::string path = PathOf(name);
        std::ofstream(path) << "old contents";
        const FileResult result = ExportDrawingToFile(path, 640, 480, [](CDC* dc) {
            // The exception comes after Sketch has drawn, so the export is stopped with work
            // already done. It must be turned into a result: if it escaped the export, the test
            // would fail with it.
            Sketch(dc);
            throw std::bad_alloc();
        });
        EXPECT_EQ(result.Message(), "image of 640x480 pixels is too large to allocate") << name;
        EXPECT_EQ(ReadAll(path), "old contents") << name;
        fs::remove(path);
        // With the old file removed the folder must be empty. Anything still there was left by the
        // export, and would also spoil the next format's round.
        EXPECT_TRUE(Listing(m_dir).empty()) << name;
    }
}

TEST_F(Export, MissingFolderIsNamedInTheMessage)
{
    const std::string path = PathOf("no/such/folder/plot.png");
    const FileResult result = ExportDrawingToFile(path, 50, 40, Sketch);
    EXPECT_FALSE(result.Succeeded());
    // Only the beginning is compared, because the reason after the colon is not fixed here. The
    // empty listing below shows that the export does not create the missing folders.
    EXPECT_EQ(result.Message().rfind("cannot write '" + path + "': ", 0), 0u) << result.Message();
    EXPECT_TRUE(Listing(m_dir).empty());
}

// An ordinary open of a pipe for writing blocks until something reads from it, and nothing does
// here, so an export that just opened the path would hang. One that renamed a finished file over
// it would turn the pipe into a regular file, which is_fifo would show.
TEST_F(Export, APipeIsRefusedAndStaysAPipe)
{
    const std::string path = PathOf("plot.png");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    const FileResult result = ExportDrawingToFile(path, 50, 40, Sketch);
    EXPECT_EQ(result.Message(), "cannot write '" + path + "': it is a pipe, not a regular file");
    EXPECT_TRUE(fs::is_fifo(path));
    EXPECT_EQ(Listing(m_dir).size(), 1u);
}

class ExportWriteFault : public Export, public ::testing::WithParamInterface<std::tuple<std::string, WriteFault>> {
protected:
    void TearDown() override
    {
        // An armed fault outlives the test body, even one that an ASSERT has ended early, so it is
        // cleared here before it can reach the next test.
        file_faults::Clear();
        Export::TearDown();
    }
};

TEST_P(ExportWriteFault, KeepsTheOldFileAndGivesTheSystemsReason)
{
    const auto& [name, fault] = GetParam();
    const std::string path = PathOf(name);
    {
        std::ofstream(path) << "old contents";
    }
    // Armed only after the old contents are written, so that the fault meets the export and not
    // the preparation.
    ArmWriteFault(fault);
    const FileResult result = ExportDrawingToFile(path, 120, 90, Sketch);
    EXPECT_FALSE(result.Succeeded());
    EXPECT_EQ(result.Message(), "cannot write '" + path + "': " + fault.pszReason);
    EXPECT_EQ(ReadAll(path), "old contents");
    EXPECT_EQ(Listing(m_dir), std::set<std::string>{name});
}

INSTANTIATE_TEST_SUITE_P(EachFormatAndFault, ExportWriteFault,
                         // Names as strings, so that the tests are named by them and not by their addresses.
                         ::testing::Combine(::testing::Values(std::string("plot.png"), std::string("plot.svg"),
                                                              std::string("plot.pdf")),
                                            ::testing::ValuesIn(kWriteFaults)));

TEST_F(Export, SuccessReplacesAnExistingFile)
{
    const std::string path = PathOf("plot.png");
    {
        std::ofstream(path) << "old contents";
    }
    ASSERT_TRUE(ExportDrawingToFile(path, 30, 20, Sketch).Succeeded());
    // Reading the size back from the file shows that the picture has taken the place of the old
    // text, and the listing that nothing else remains beside it.
    EXPECT_EQ(QImage(QString::fromStdString(path)).size(), QSize(30, 20));
    EXPECT_EQ(Listing(m_dir), std::set<std::string>{"plot.png"});
}

}  // namespace
