// The PDF export against the page Qt's own PDF writer makes of the same drawing through the
// window's painter: poppler must draw the two alike.
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSizeF>
#include <QString>

#include <gtest/gtest.h>

#include "CBitmap.h"
#include "CDC.h"
#include "CFont.h"
#include "CPen.h"
#include "CString.h"
#include "FileExport.h"
#include "GdiConstants.h"
#include "LineRunTarget.h"
#include "PainterTarget.h"
#include "PdfExport.h"
#include "TempDir.h"
#include "TestResources.h"

namespace fs = std::filesystem;

namespace {

std::string Output(const std::string& command, int* pStatus = nullptr)
{
    std::string text;
    FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) {
        return text;
    }
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) {
        text.append(buffer, n);
    }
    const int status = ::pclose(pipe);
    if (pStatus) {
        *pStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return text;
}

void TextIn(CDC* dc, int x, int y, const char* text, int height, bool italic, int bkMode, int escapement = 0,
            int weight = FW_NORMAL)
{
    CFont font;
    font.CreateFont(height, 0, escapement, 0, weight, italic, FALSE, FALSE, 0, 0, 0, 0, 0, "Arial");
    CFont* old = dc->SelectObject(&font);
    dc->SetBkMode(bkMode);
    dc->SetBkColor(RGB(255, 255, 0));
    dc->TextOut(x, y, CString(text));
    dc->SelectObject(old);
}

// A plot's parts: axes, a curve in runs, dashes, a picture, texts in two faces and sizes.
void Plot(CDC* dc)
{
    CPen axis(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* old = dc->SelectObject(&axis);
    dc->MoveTo(20, 150);
    dc->LineTo(300, 150);
    dc->MoveTo(30, 10);
    dc->LineTo(30, 230);
    CPen curve(PS_SOLID, 2, RGB(255, 0, 0));
    dc->SelectObject(&curve);
    dc->MoveTo(30, 150);
    for (int x = 31; x < 300; x += 3) {
        dc->LineTo(x, 150 - (x * 37 % 120) + 60);
    }
    CPen dash(PS_DASH, 1, RGB(0, 0, 255));
    dc->SelectObject(&dash);
    dc->MoveTo(30, 60);
    dc->LineTo(300, 60);
    CPen wide(PS_SOLID, 3, RGB(0, 128, 0));
    dc->SelectObject(&wide);
    dc->MoveTo(40, 200);
    dc->LineTo(120, 220);
    dc->SelectObject(old);
    dc->FillSolidRect(RECT{250, 180, 290, 200}, RGB(200, 200, 255));
    CDC memory;
    memory.CreateCompatibleDC(dc);
    CBitmap quad;
    quad.LoadBitmap(testres::IDB_QUAD);
    CBitmap* oldBitmap = memory.SelectObject(&quad);
    // The picture at ten times its size, as the window's mapping draws the emblem.
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowExt(1, 1);
    dc->SetViewportExt(10, 10);
    dc->BitBlt(20, 19, 2, 2, &memory, 0, 0, SRCCOPY);
    dc->SetMapMode(MM_TEXT);
    memory.SelectObject(oldBitmap);
    TextIn(dc, 35, 5, "y", -17, true, TRANSPARENT);
    TextIn(dc, 290, 155, "x", -17, true, TRANSPARENT);
    TextIn(dc, 40, 155, "100 200 -8", -15, false, TRANSPARENT);
    TextIn(dc, 120, 200, "Przebieg nr 12 Współczynniki", -15, false, OPAQUE);
    TextIn(dc, 5, 120, "Amplituda", -15, false, TRANSPARENT, 900);
    TextIn(dc, 150, 20, "Zaliczenie 4.", 18, false, TRANSPARENT, 0, FW_BOLD);
}

// Qt's PDF of the drawing, as its writer made it before the framework had one of its own.
void QtPdf(const std::string& path, int cx, int cy, const std::function<void(CDC*)>& draw)
{
    QPdfWriter writer(QString::fromStdString(path));
    writer.setResolution(96);
    writer.setPageSize(QPageSize(QSizeF(cx * 0.75, cy * 0.75), QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    painter.fillRect(0, 0, cx, cy, Qt::white);
    auto runs = std::make_unique<LineRunTarget>(std::make_unique<PainterTarget>(painter));
    LineRunTarget& rRuns = *runs;
    CDC dc(std::move(runs));
    draw(&dc);
    rRuns.Flush();
}

struct Page {
    int width = 0;
    int height = 0;
    std::string rgb;
};

Page Rendered(const std::string& path)
{
    Page page;
    const std::string ppm = Output("pdftoppm -r 96 -singlefile '" + path + "'");
    int maxValue = 0;
    int consumed = 0;
    if (std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &page.width, &page.height, &maxValue, &consumed) == 3) {
        page.rgb = ppm.substr(static_cast<std::size_t>(consumed) + 1);
    }
    return page;
}

struct Box {
    double left, top, right, bottom;  // pixels
};

// The words' boxes poppler finds on the page, in pixels.
std::vector<Box> WordBoxes(const std::string& path)
{
    std::vector<Box> boxes;
    const std::string html = Output("pdftotext -bbox '" + path + "' -");
    const std::regex word("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\"");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it) {
        boxes.push_back(Box{std::stod((*it)[1]) / 0.75, std::stod((*it)[2]) / 0.75, std::stod((*it)[3]) / 0.75,
                            std::stod((*it)[4]) / 0.75});
    }
    return boxes;
}

}  // namespace

// Lines, fills and pictures come out pixel for pixel as from Qt's writer. Glyphs differ a little
// at their edges: Qt's writer stores each outline as its own font engine redraws it, points moved
// by a unit of the em and implied points spelled out, where the document embeds the face's own; so
// within a word's box a pixel may differ by up to 32 of 255 levels, and on average by less than 3.
TEST(PdfExport, RendersAsQtsOwnPdfOfTheSameDrawing)
{
    int status = -1;
    Output("command -v pdftoppm pdftotext", &status);
    if (status != 0) {
        GTEST_SKIP() << "poppler-utils is not installed";
    }
    const TempDir temp;
    const std::string ours = (temp.Dir() / "ours.pdf").string();
    const std::string theirs = (temp.Dir() / "theirs.pdf").string();
    ASSERT_TRUE(ExportDrawingToFile(ours, 320, 240, Plot, "Wykres").Succeeded());
    QtPdf(theirs, 320, 240, Plot);
    // The file is the framework's own, not Qt's writer's.
    EXPECT_EQ(Output("pdfinfo '" + ours + "'").find("Qt"), std::string::npos);

    const Page a = Rendered(ours);
    const Page b = Rendered(theirs);
    ASSERT_EQ(a.width, 320);
    ASSERT_EQ(a.height, 240);
    ASSERT_EQ(b.width, a.width);
    ASSERT_EQ(b.height, a.height);
    ASSERT_EQ(a.rgb.size(), b.rgb.size());
    ASSERT_EQ(a.rgb.size(), std::size_t{320} * 240 * 3);
    const std::vector<Box> words = WordBoxes(theirs);
    ASSERT_EQ(words.size(), 12u);
    EXPECT_EQ(WordBoxes(ours).size(), words.size());
    long long textDifference = 0;
    long long textPixels = 0;
    int worst = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const bool inWord = std::any_of(words.begin(), words.end(), [&](const Box& box) {
                return x >= box.left - 2 && x <= box.right + 2 && y >= box.top - 2 && y <= box.bottom + 2;
            });
            int difference = 0;
            for (int channel = 0; channel < 3; ++channel) {
                const std::size_t at = (static_cast<std::size_t>(y) * 320 + static_cast<std::size_t>(x)) * 3 +
                                       static_cast<std::size_t>(channel);
                difference = std::max(difference, std::abs(static_cast<unsigned char>(a.rgb[at]) -
                                                           static_cast<unsigned char>(b.rgb[at])));
            }
            if (!inWord) {
                ASSERT_EQ(difference, 0) << x << "," << y;
            } else {
                worst = std::max(worst, difference);
                textDifference += difference;
                ++textPixels;
            }
        }
    }
    EXPECT_LE(worst, 32);
    EXPECT_LT(static_cast<double>(textDifference) / static_cast<double>(textPixels), 3.0);
}

// A character the fallback face lacks is one the window takes from another face, whose file only
// Qt knows: that page is written by Qt's writer, still one page with the text on it.
TEST(PdfExport, ATextTheFallbackFaceCannotSetIsLeftToQtsWriter)
{
    int status = -1;
    Output("command -v pdfinfo", &status);
    if (status != 0) {
        GTEST_SKIP() << "poppler-utils is not installed";
    }
    const TempDir temp;
    const std::string path = (temp.Dir() / "plot.pdf").string();
    ASSERT_TRUE(ExportDrawingToFile(path, 120, 90, [](CDC* dc) {
                    TextIn(dc, 10, 10, "x \xEE\x80\x80", -15, false, TRANSPARENT);
                }).Succeeded());
    const std::string info = Output("pdfinfo '" + path + "'");
    EXPECT_NE(info.find("Producer:        Qt"), std::string::npos) << info;
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
}

// Without the GUI layer, from the faces' own files, the export is the very file the GUI layer writes.
TEST(PdfExport, WrittenWithTheFaceFilesItIsTheGuiLayersFile)
{
    // The family the program names as its fallback, as the plot does.
    struct FallbackFamily {
        const std::string previous = CFont::GetFallbackFamily();
        FallbackFamily() { CFont::SetFallbackFamily("DejaVu Sans"); }
        ~FallbackFamily() { CFont::SetFallbackFamily(previous.c_str()); }
    } family;
    const TempDir temp;
    const std::string engine = (temp.Dir() / "engine.pdf").string();
    const std::string files = (temp.Dir() / "files.pdf").string();
    ASSERT_TRUE(ExportDrawingToFile(engine, 320, 240, Plot, "Wykres").Succeeded());
    const std::optional<FileResult> written = ExportPdfWithFaceFiles(files, 320, 240, Plot, "Wykres");
    ASSERT_TRUE(written && written->Succeeded());
    const auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_TRUE(read(files) == read(engine));

    // A character the face lacks is left to the GUI layer, nothing written.
    const std::string missing = (temp.Dir() / "missing.pdf").string();
    EXPECT_FALSE(ExportPdfWithFaceFiles(
        missing, 64, 48, [](CDC* dc) { dc->TextOut(1, 1, CString("x \xEE\x80\x80")); }, "Wykres"));
    EXPECT_FALSE(fs::exists(missing));
}
