// The SVG and PDF exports show the same picture as the PNG export of the same size: each is
// rasterised by a common outside renderer (rsvg-convert, pdftoppm) and compared with the PNG
// pixel by pixel with a tolerance of one pixel's place, which forgives the renderers' own
// antialiasing of lines and glyph edges but not a line or a text in another place. The red
// curve is counted apart, since its zigzag brings strokes within a pixel of each other.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string Quote(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

int Shell(const std::string& command)
{
    const int raw = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

bool Installed(const std::string& tool)
{
    return Shell("command -v " + tool) == 0;
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

struct Difference {
    int pixels = 0;       // pixels of either picture that find no match in the other, away from the curve
    int curvePixels = 0;  // the same within a pixel of the red curve
    int largest = 0;      // the largest unmatched difference, 0..255
};

// A pixel matches when the other picture has its colour, within this much in every channel,
// at the same place or one pixel away. Antialiasing spreads a one-pixel line or a glyph's edge
// over its neighbours and still leaves at least half the ink on one of them, and renderers
// differ in hinting by a pixel; a line or text two pixels off finds only background there.
constexpr int kChannelBound = 128;
// How many unmatched pixels away from the curve are forgiven, where every line is one pixel
// wide: today none are left, and a tick label two pixels off leaves about 40, an axis or a
// caption hundreds.
constexpr int kUnmatchedBound = 20;
// Where two strokes of the curve's zigzag run a pixel apart, antialiasing darkens the pixel
// between them that the PNG leaves white: some 40 pixels of the SVG and 250 of the PDF at
// 800 x 600, 100 and 300 at 1203 x 901, while a curve two pixels off leaves about 8,000.
constexpr int kCurveUnmatchedBound = 600;

int ChannelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// Red or a tint of it, as only the curve is drawn.
bool IsReddish(QRgb pixel)
{
    return qRed(pixel) - qGreen(pixel) > 64;
}

// Whether either picture has a reddish pixel at (x, y) or next to it.
bool NearCurve(const QImage& a, const QImage& b, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = std::clamp(x + dx, 0, a.width() - 1);
            const int ny = std::clamp(y + dy, 0, a.height() - 1);
            if (IsReddish(a.pixel(nx, ny)) || IsReddish(b.pixel(nx, ny)))
                return true;
        }
    }
    return false;
}

// Pixels of a without a match in b.
void CountUnmatched(const QImage& a, const QImage& b, Difference& d)
{
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            int nearest = 255;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int bx = std::clamp(x + dx, 0, b.width() - 1);
                    const int by = std::clamp(y + dy, 0, b.height() - 1);
                    nearest = std::min(nearest, ChannelDistance(a.pixel(x, y), b.pixel(bx, by)));
                }
            }
            if (nearest > kChannelBound) {
                ++(NearCurve(a, b, x, y) ? d.curvePixels : d.pixels);
                d.largest = std::max(d.largest, nearest);
            }
        }
    }
}

// The rendered page may be a pixel wider or taller where a page size rounds up to whole
// points; only the picture's own area is compared.
Difference Compare(const QImage& png, const QImage& rendered)
{
    Difference d;
    if (rendered.width() < png.width() || rendered.height() < png.height()) {
        d.pixels = png.width() * png.height();
        d.largest = 255;
        return d;
    }
    const QImage a = png.convertToFormat(QImage::Format_RGB32);
    const QImage b = rendered.copy(0, 0, png.width(), png.height()).convertToFormat(QImage::Format_RGB32);
    CountUnmatched(a, b, d);
    CountUnmatched(b, a, d);
    return d;
}

class VectorPicture : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = fs::path(SINELOG_TEST_WORK_DIR) / (std::string(info->test_suite_name()) + "." + info->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }

    bool Export(const std::string& name, const std::string& size) const
    {
        return Shell("cd " + Quote(m_dir.string()) + " && " + Quote(SINELOG_BINARY) + " --export " + Quote(name) +
                     " --size " + size) == 0;
    }

    fs::path m_dir;
};

TEST_F(VectorPicture, SvgAndPdfShowWhatThePngShows)
{
    if (!Installed("rsvg-convert") || !Installed("pdftoppm"))
        GTEST_SKIP() << "rsvg-convert or pdftoppm is not installed (scripts/deps.sh test)";
    // At one and a half times the size pens are two pixels wide; a missing or displaced axis
    // would leave well over a thousand pixels unmatched.
    for (const char* size : {"800x600", "1203x901"}) {
        SCOPED_TRACE(size);
        ASSERT_TRUE(Export("plot.png", size) && Export("plot.svg", size) && Export("plot.pdf", size));
        const std::string dir = Quote(m_dir.string());
        ASSERT_EQ(Shell("cd " + dir + " && rsvg-convert plot.svg -o svg.png"), 0);
        ASSERT_EQ(Shell("cd " + dir + " && pdftoppm -r 96 -png -singlefile plot.pdf pdf"), 0);
        const QImage png(QString::fromStdString((m_dir / "plot.png").string()));
        ASSERT_FALSE(png.isNull());
        for (const char* rendered : {"svg.png", "pdf.png"}) {
            const Difference d = Compare(png, QImage(QString::fromStdString((m_dir / rendered).string())));
            EXPECT_LE(d.pixels, kUnmatchedBound) << rendered << ": the largest difference is " << d.largest;
            EXPECT_LE(d.curvePixels, kCurveUnmatchedBound) << rendered << ": along the curve";
        }
    }
}

// The output of a shell command run in dir, or empty when it fails.
std::string Output(const std::string& dir, const std::string& command)
{
    const std::string file = dir + "/output.txt";
    const int raw = std::system(("cd " + Quote(dir) + " && " + command + " >" + Quote(file) + " 2>/dev/null").c_str());
    return WIFEXITED(raw) && WEXITSTATUS(raw) == 0 ? ReadFile(file) : std::string();
}

// The emblem is stored in the PDF without loss (Flate, not JPEG) and shows, rendered at 96 dpi,
// exactly the PNG's pixels over its 85 x 70 units.
TEST_F(VectorPicture, ThePdfsEmblemIsLosslessAndShowsThePngsPixels)
{
    if (!Installed("pdftoppm") || !Installed("pdfimages"))
        GTEST_SKIP() << "pdftoppm or pdfimages is not installed (scripts/deps.sh test)";
    ASSERT_TRUE(Export("plot.png", "800x600") && Export("plot.pdf", "800x600"));
    const std::string dir = m_dir.string();
    std::istringstream list(Output(dir, "pdfimages -list plot.pdf"));
    std::vector<std::vector<std::string>> images;
    for (std::string line; std::getline(list, line);) {
        std::istringstream fields(line);
        std::vector<std::string> row{std::istream_iterator<std::string>(fields), {}};
        if (!row.empty() && row[0] == "1")
            images.push_back(row);
    }
    // page num type width height color comp bpc enc ...
    ASSERT_EQ(images.size(), 1u);
    ASSERT_GE(images[0].size(), 9u);
    EXPECT_EQ(images[0][3], "85");
    EXPECT_EQ(images[0][4], "70");
    EXPECT_EQ(images[0][8], "image") << "stored as " << images[0][8];

    ASSERT_EQ(Shell("cd " + Quote(dir) + " && pdftoppm -r 96 -png -singlefile plot.pdf pdf"), 0);
    ASSERT_EQ(Shell("cd " + Quote(dir) + " && pdfimages -png plot.pdf stored"), 0);
    const QImage png = QImage(QString::fromStdString(dir + "/plot.png")).convertToFormat(QImage::Format_RGB32);
    const QImage page = QImage(QString::fromStdString(dir + "/pdf.png")).convertToFormat(QImage::Format_RGB32);
    const QImage stored = QImage(QString::fromStdString(dir + "/stored-000.png")).convertToFormat(QImage::Format_RGB32);
    const QRect emblem(710, 517, 85, 70);
    ASSERT_EQ(stored.size(), emblem.size());
    int differing = 0;
    for (int y = 0; y < emblem.height(); ++y) {
        for (int x = 0; x < emblem.width(); ++x) {
            const QRgb want = png.pixel(emblem.x() + x, emblem.y() + y);
            differing += stored.pixel(x, y) != want ? 1 : 0;
            differing += page.pixel(emblem.x() + x, emblem.y() + y) != want ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
}

// The comparison above would see a line or a text two pixels from its place.
TEST_F(VectorPicture, TheComparisonSeesAMovedLineOrText)
{
    if (!Installed("rsvg-convert"))
        GTEST_SKIP() << "rsvg-convert is not installed (scripts/deps.sh test)";
    ASSERT_TRUE(Export("plot.png", "800x600") && Export("plot.svg", "800x600"));
    const QImage png(QString::fromStdString((m_dir / "plot.png").string()));
    const std::string svg = ReadFile(m_dir / "plot.svg");
    const struct {
        const char* what;
        std::string from;
        std::string to;
        bool curve = false;
    } moves[] = {
        {"the x axis two pixels down", "points=\"5,300 790,300\"", "points=\"5,302 790,302\""},
        {"the y axis two pixels right", "points=\"10,10 10,590\"", "points=\"12,10 12,590\""},
        {"the first caption two pixels right", "<text class=\"t0\" x=\"549.5\" y=\"545.5\">",
         "<text class=\"t0\" x=\"551.5\" y=\"545.5\">"},
        {"a tick label two pixels down", "<text class=\"t1\" x=\"87.5\" y=\"323.5\">",
         "<text class=\"t1\" x=\"87.5\" y=\"325.5\">"},
        {"the curve two pixels right", "<polyline points=\"11,108 ",
         "<polyline transform=\"translate(2 0)\" points=\"11,108 ", true},
    };
    for (const auto& move : moves) {
        const auto at = svg.find(move.from);
        ASSERT_NE(at, std::string::npos) << move.what;
        std::string moved = svg;
        moved.replace(at, move.from.size(), move.to);
        WriteFile(m_dir / "moved.svg", moved);
        ASSERT_EQ(Shell("cd " + Quote(m_dir.string()) + " && rsvg-convert moved.svg -o moved.png"), 0);
        const Difference d = Compare(png, QImage(QString::fromStdString((m_dir / "moved.png").string())));
        if (move.curve)
            EXPECT_GT(d.curvePixels, kCurveUnmatchedBound) << move.what;
        else
            EXPECT_GT(d.pixels, kUnmatchedBound) << move.what;
    }
}

}  // namespace
