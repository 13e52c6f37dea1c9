// Printing and print preview of a view: a one-page PDF showing the drawing at the printer's
// resolution, the print dialog's Cancel, direct printing, and a preview page like the print.
#include <QAction>
#include <QApplication>
#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include <sys/stat.h>

#include "DialogDriver.h"
#include "TestFrame.h"
#include "AfxMessageBox.h"
#include "AfxRes.h"
#include "CCommandLineInfo.h"
#include "CRect.h"
#include "AppPrinter.h"
#include "CDC.h"
#include "CPen.h"
#include "FileExport.h"
#include "GdiConstants.h"
#include "LineStrokes.h"
#include "WaitUntil.h"
#include "WidgetOf.h"
#include "WriteFaults.h"

namespace {

// The value of one field pdfinfo tells about pdf ("Pages", "Title"), or a null string.
QString PdfInfo(const QString& pdf, const QString& field)
{
    // pdfinfo is a separate program and must be installed. If it cannot be started or takes longer
    // than 20 seconds, waitForFinished gives false and the result is the null string.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    if (!info.waitForFinished(20000))
        return {};
    // The colon belongs to the prefix, so a field matches by its whole name. From a line such as
    // "Title:   plot.sin" the rest is trimmed to "plot.sin".
    const QString prefix = field + QLatin1Char(':');
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed();
    }
    return {};
}

// A file that is missing or cannot be read gives -1, which no real page count equals, so a
// comparison with 1 fails clearly.
int PdfPageCount(const QString& pdf)
{
    const QString pages = PdfInfo(pdf, QStringLiteral("Pages"));
    return pages.isNull() ? -1 : pages.toInt();
}

// Renders the top-left width x height dots of the first page at dpi with pdftoppm.
QImage RenderPdf(const QString& pdf, int dpi, int width = 0, int height = 0)
{
    // The folder and the picture in it are deleted on return. That is in time, because the
    // returned QImage has already read the file.
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    QStringList args{QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), QStringLiteral("-singlefile")};
    // A width of 0 asks for the whole page, and height is then ignored.
    if (width > 0)
        args << QStringLiteral("-x") << QStringLiteral("0") << QStringLiteral("-y") << QStringLiteral("0")
             << QStringLiteral("-W") << QString::number(width) << QStringLiteral("-H") << QString::number(height);
    args << pdf << prefix;
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), args);
    // A failed start or a timeout gives a null image, which callers should check before they read
    // pixels.
    if (!render.waitForFinished(60000))
        return {};
    // With -singlefile pdftoppm adds no page number to the name, so the file is the prefix plus
    // ".png".
    return QImage(prefix + QStringLiteral(".png"));
}

// The limits leave room for the blending of a renderer: (210, 50, 50) still counts as red. The
// three tests do not overlap, and a colour between them, such as a middle grey, passes none.
bool IsRed(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
}
bool IsBlack(QRgb c)
{
    return qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) < 60;
}
bool IsWhite(QRgb c)
{
    return qRed(c) > 235 && qGreen(c) > 235 && qBlue(c) > 235;
}

// The bounding box of the drawing: its red reaches along its top and left edges to every side.
QRect DrawingBox(const QImage& image)
{
    // The box starts empty and grows by one pixel at a time: red at (10, 5) and (30, 8) gives a
    // box 21 wide and 4 high. Without any red it stays empty, which callers can test with
    // isEmpty().
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsRed(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The printer, the message hook and the command line pointer are shared by the whole process and
// outlive a test. SetUp points them at this test's folder and members, and TearDown takes them
// back.
class Printing : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(printing::NoPrinterInstalled()) << "these tests expect a machine without printers";
        // The hook answers each message box with OK and keeps its text, so the tests can compare
        // what the user would be told. It holds a pointer to this fixture and must be removed
        // before the fixture goes.
        AfxSetMessageBoxHook([this](std::string_view text, UINT) {
            messages.emplace_back(text);
            return IDOK;
        });
        QPrinter& printer = printing::AppPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        target = dir.filePath(QStringLiteral("out.pdf"));
        // The output file is set beforehand, so a test that prints without touching the name finds
        // its page in target.
        printer.setOutputFileName(target);
        ASSERT_TRUE(program.created);
    }
    void TearDown() override
    {
        AfxSetMessageBoxHook({});
        // The tests point this at a variable in their own body, which no longer exists by the time
        // TearDown runs.
        AfxGetApp()->m_pCmdInfo = nullptr;
        // The name refers to a folder that is about to be deleted, and the printer would carry it
        // into the next test.
        printing::AppPrinter().setOutputFileName(QString());
    }
    // The view's drawing area in window pixels, which the tests compare with printer dots one to
    // one.
    CRect Client() const
    {
        CRect rect;
        program.View()->GetClientRect(&rect);
        return rect;
    }

    // Members are destroyed in reverse order, so the program is gone before its folder is removed.
    QTemporaryDir dir;
    QString target;
    TestProgram program;
    std::vector<std::string> messages;
};

// The command blocks in the dialog's own event loop, so the first function given to RunModal opens
// the dialog and the second acts on it from inside that loop.
TEST_F(Printing, PrintWritesOnePageWithTheDrawingAtThePrintersResolution)
{
    QString dialogName;
    RunModal(
        [&] {
            program.frame->RouteCommand(ID_FILE_PRINT);
            return 0;
        },
        [&](QDialog* dialog) {
            // Only the name is noted while the dialog is up. It is checked after RunModal has
            // returned and the printing is done.
            dialogName = dialog->objectName();
            dialog->accept();
        });
    EXPECT_EQ(dialogName, "AfxPrintDialog");
    ASSERT_TRUE(QFile::exists(target));
    // Only the PDF itself: nothing of the job is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("out.pdf")});
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(PdfPageCount(target), 1);
    // The view must be told of the beginning and the end of the job once each, however many pages
    // or dialogs are involved.
    EXPECT_EQ(program.View()->m_nBeginCalls, 1);
    EXPECT_EQ(program.View()->m_nEndCalls, 1);

    // The plot covers as many printer dots as the window has pixels, from the printable area's corner.
    QPrinter& printer = printing::AppPrinter();
    const int dpi = printer.resolution();
    // The page begins with a margin that the printer cannot use, and the drawing starts at the
    // corner inside it. All positions below are counted from that corner, in dots at the printer's
    // resolution.
    const QPoint corner = printer.pageLayout().paintRectPixels(dpi).topLeft();
    const CRect client = Client();
    // In a window narrower than this the points sampled below would lie too close together to tell
    // the parts of the drawing apart.
    ASSERT_GT(client.Width(), 100);
    // The picture reaches 40 dots past the drawing, so the white points 20 dots outside it still
    // lie within the picture.
    const QImage page = RenderPdf(target, dpi, corner.x() + client.Width() + 40, corner.y() + client.Height() + 40);
    ASSERT_FALSE(page.isNull());
    const int w = client.Width();
    const int h = client.Height();
    // For a client area of 400 by 200, red is expected at (100, 50) from the corner and black at
    // (300, 150). White is expected at (420, 100) and (200, 220), just outside the drawing.
    EXPECT_TRUE(IsRed(page.pixel(corner.x() + w / 4, corner.y() + h / 4)));
    EXPECT_TRUE(IsBlack(page.pixel(corner.x() + 3 * w / 4, corner.y() + 3 * h / 4)));
    EXPECT_TRUE(IsWhite(page.pixel(corner.x() + w + 20, corner.y() + h / 2)));
    EXPECT_TRUE(IsWhite(page.pixel(corner.x() + w / 2, corner.y() + h + 20)));
    const QRect box = DrawingBox(page);
    // The renderer may blend the outermost dots so far that they no longer count as red, hence the
    // tolerance of 2.
    EXPECT_NEAR(box.width(), w, 2);
    EXPECT_NEAR(box.height(), h, 2);
}

// The strokes of the line rule's table, each in a cell of its own, and a three-pixel red pen from
// one centre in every octant and along both axes, in device units.
void DrawStrokes(CDC* pDC)
{
    // Cells are 40 units square, six to a row, and the division is a whole-number one: cell 7 lies
    // at dx 40 and dy 40.
    int cell = 0;
    for (const LineStroke& stroke : LineStrokes()) {
        const int dx = cell % 6 * 40;
        const int dy = cell / 6 * 40;
        pDC->MoveTo(stroke.from.x + dx, stroke.from.y + dy);
        pDC->LineTo(stroke.to.x + dx, stroke.to.y + dy);
        ++cell;
    }
    CPen red(PS_SOLID, 3, RGB(255, 0, 0));
    // The old pen is put back at the end, because red is destroyed on return and must not be
    // selected any more by then.
    CPen* pOld = pDC->SelectObject(&red);
    // Two rays in each quadrant make one for each octant, and the last four run along the axes.
    // From the centre (320, 70) they reach 40 units, to 360 across and 110 down, which is why the
    // test wants a window of at least 380 by 130.
    const POINT rays[] = {{40, 15},  {15, 40},  {-15, 40}, {-40, 15}, {-40, -15}, {-15, -40},
                          {15, -40}, {40, -15}, {40, 0},   {0, 40},   {-40, 0},   {0, -40}};
    for (const POINT& ray : rays) {
        pDC->MoveTo(320, 70);
        pDC->LineTo(320 + ray.x, 70 + ray.y);
    }
    pDC->SelectObject(pOld);
}

// A stroke covers the same pixels in the window, in the PNG export and on the printed page,
// where one printer dot is one pixel.
TEST_F(Printing, StrokesCoverTheSamePixelsInTheWindowThePngAndOnPaper)
{
    // The same function now draws the window and the printed page, and it is handed to the export
    // below, so a difference can come only from the way each one is drawn.
    program.View()->m_draw = DrawStrokes;
    QWidget* pWidget = native::WidgetOf(program.View());
    pWidget->grab();
    const QImage window = pWidget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_GE(window.width(), 380);
    ASSERT_GE(window.height(), 130);

    const QString png = dir.filePath(QStringLiteral("strokes.png"));
    // The export gets the window's size, as the two pictures must have the same dimensions to
    // compare equal.
    ASSERT_TRUE(ExportDrawingToFile(png.toStdString(), window.width(), window.height(), DrawStrokes));
    QImage exported = QImage(png).convertToFormat(QImage::Format_RGB32);
    // The file declares its colours sRGB; the window's picture declares no colour space.
    exported.setColorSpace(QColorSpace());
    // Nothing is blended on either side here, so the pictures must match exactly, unlike the page
    // further down.
    EXPECT_EQ(exported, window);

    RunModal(
        [&] {
            program.frame->RouteCommand(ID_FILE_PRINT);
            return 0;
        },
        [](QDialog* dialog) { dialog->accept(); });
    QPrinter& printer = printing::AppPrinter();
    const int dpi = printer.resolution();
    const QPoint corner = printer.pageLayout().paintRectPixels(dpi).topLeft();
    // The page is rendered from its top-left corner and the margin is then cut away, so that dot
    // (0, 0) of paper is pixel (0, 0) of the window.
    const QImage paper = RenderPdf(target, dpi, corner.x() + window.width(), corner.y() + window.height())
                             .copy(corner.x(), corner.y(), window.width(), window.height())
                             .convertToFormat(QImage::Format_RGB32);
    // If the rendering failed, the cut-out is a null image as well, and this stops the test before
    // any pixel is read.
    ASSERT_EQ(paper.size(), window.size());
    // The renderer's antialiasing gives a dot that an outline only touches a trace of ink; a dot
    // counts as the colour it is nearest to.
    const auto inked = [](QRgb c) {
        // Red has to be tested first, because qGray of pure red is 87, below 128, and would turn
        // it into black. Of the other colours, a grey of 100 becomes black and one of 200 white.
        return IsRed(c) ? qRgb(255, 0, 0) : qGray(c) < 128 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    };
    // The count goes up for each dot that differs, but only the first ten are reported by place,
    // so a page that is wrong all over does not flood the log.
    int differing = 0;
    for (int y = 0; y < window.height(); ++y)
        for (int x = 0; x < window.width(); ++x)
            if (inked(paper.pixel(x, y)) != window.pixel(x, y) && ++differing <= 10)
                ADD_FAILURE() << "the page differs from the window at " << x << "," << y;
    EXPECT_EQ(differing, 0);
}

// The begin count shows that the view was not even asked to start a job, which the missing file
// alone would not prove.
TEST_F(Printing, CancellingThePrintDialogPrintsNothing)
{
    RunModal(
        [&] {
            program.frame->RouteCommand(ID_FILE_PRINT);
            return 0;
        },
        [](QDialog* dialog) { dialog->reject(); });
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(program.View()->m_nBeginCalls, 0);
}

TEST_F(Printing, DirectPrintGoesBesideTheDocumentUnderAFreeNameAndSaysWhere)
{
    // A home with a documents folder, which the page printed unseen does not go to.
    QDir(dir.path()).mkpath(QStringLiteral("home/Documents"));
    QDir(dir.path()).mkpath(QStringLiteral("work/plots"));
    QDir(dir.path()).mkpath(QStringLiteral("here"));
    const QString work = dir.filePath(QStringLiteral("work/plots"));
    // This file occupies the name that printing taken.sin would choose first. It is closed so that
    // its contents are on disk before the printing starts.
    QFile taken(work + QStringLiteral("/taken.sin.pdf"));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.write("someone else's file");
    taken.close();
    // The order of the cases matters: "AgainBesideTheFirst" gets the name with (2) only because
    // "Saved" has already made plot.sin.pdf.
    const struct {
        const char* name;
        // Without a value, HOME is removed from the environment for that case, which is not the
        // same as an empty one.
        std::optional<QString> home;
        QString document;  // the document's path, or empty for one never saved
        // The title is expected in the PDF itself, and for a document without a path it also gives
        // the file its name.
        QString title;
        QString expected;
    } cases[] = {
        {"Saved", dir.filePath(QStringLiteral("home")), work + QStringLiteral("/plot.sin"), QStringLiteral("plot.sin"),
         work + QStringLiteral("/plot.sin.pdf")},
        {"SavedWithoutHome", std::nullopt, work + QStringLiteral("/other.sin"), QStringLiteral("other.sin"),
         work + QStringLiteral("/other.sin.pdf")},
        {"RelativeHome", QStringLiteral("relative"), work + QStringLiteral("/third.sin"), QStringLiteral("third.sin"),
         work + QStringLiteral("/third.sin.pdf")},
        {"NeverSaved", dir.filePath(QStringLiteral("home")), QString(), QStringLiteral("Drawing"),
         dir.filePath(QStringLiteral("here/Drawing.pdf"))},
        // Printed again, or over another file of that name: a name of its own, the other kept.
        {"AgainBesideTheFirst", dir.filePath(QStringLiteral("home")), work + QStringLiteral("/plot.sin"),
         QStringLiteral("plot.sin"), work + QStringLiteral("/plot.sin (2).pdf")},
        {"BesideAnotherFile", std::nullopt, work + QStringLiteral("/taken.sin"), QStringLiteral("taken.sin"),
         work + QStringLiteral("/taken.sin (2).pdf")},
    };
    // The environment and the current folder belong to the whole process, so both are kept and put
    // back after the loop.
    const QByteArray oldHome = qgetenv("HOME");
    const QString oldFolder = QDir::currentPath();
    // A document that was never saved has no folder of its own, and its page is expected in the
    // current one.
    QDir::setCurrent(dir.filePath(QStringLiteral("here")));
    CCommandLineInfo info;
    info.m_nShellCommand = CCommandLineInfo::FilePrint;
    AfxGetApp()->m_pCmdInfo = &info;
    for (const auto& c : cases) {
        if (c.home)
            qputenv("HOME", c.home->toUtf8());
        else
            qunsetenv("HOME");
        program.doc->SetPathName(c.document.toStdString().c_str(), FALSE);
        program.doc->SetTitle(c.title.toStdString().c_str());
        // A name set on the printer would be used as it is. SetUp has set one, so it is cleared
        // before each case to make the program choose the name.
        printing::AppPrinter().setOutputFileName(QString());
        // The place of the page is told on the error stream, so that is caught around this one
        // command and compared as a whole line.
        testing::internal::CaptureStderr();
        program.frame->RouteCommand(ID_FILE_PRINT_DIRECT);
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(PdfPageCount(c.expected), 1) << c.name;
        EXPECT_EQ(printed, std::string(program_invocation_short_name) + ": no printer is installed; the page is in '" +
                               c.expected.toStdString() + "'\n")
            << c.name;
        // The job bears the document's name, as a print queue shows it.
        EXPECT_EQ(PdfInfo(c.expected, QStringLiteral("Title")), c.title) << c.name;
        EXPECT_TRUE(messages.empty()) << c.name;
    }
    QDir::setCurrent(oldFolder);
    qputenv("HOME", oldHome);
    // Two cases have a home with this folder in it, and their pages must still not end up there.
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("home/Documents"))).isEmpty());
    ASSERT_TRUE(taken.open(QIODevice::ReadOnly));
    // The file that was in the way must keep its contents, not only its name.
    EXPECT_EQ(taken.readAll(), "someone else's file");
}

TEST_F(Printing, DirectPrintFailuresAreToldAndEndWithAFailureStatus)
{
    // A printer that is not installed, and a file that cannot be written.
    CCommandLineInfo info;
    info.m_nShellCommand = CCommandLineInfo::FilePrintTo;
    // With FilePrintTo the printer is taken by this name, and the message must repeat it as given.
    info.m_strPrinterName = "Office Laser";
    AfxGetApp()->m_pCmdInfo = &info;
    // The status is set to 0 first, so the 1 found afterwards must come from this command.
    AfxGetApp()->SetStartupExitCode(0);
    program.frame->RouteCommand(ID_FILE_PRINT_DIRECT);
    EXPECT_EQ(messages, std::vector<std::string>{"Printing failed: the printer Office Laser is not installed."});
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(AfxGetApp()->GetStartupExitCode(), 1);

    // The hook only adds to the list, so it is emptied before the second failure is counted.
    messages.clear();
    info.m_nShellCommand = CCommandLineInfo::FilePrint;
    AfxGetApp()->SetStartupExitCode(0);
    printing::AppPrinter().setOutputFileName(dir.filePath(QStringLiteral("missing/folder/../out.pdf")));
    // This makes "missing" a plain file, and a path that leads through a plain file cannot be
    // opened.
    QFile(dir.filePath(QStringLiteral("missing"))).open(QIODevice::WriteOnly);
    program.frame->RouteCommand(ID_FILE_PRINT_DIRECT);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(AfxGetApp()->GetStartupExitCode(), 1);
    // The failure was wanted here, so it must not remain as the status the program ends with.
    AfxGetApp()->SetStartupExitCode(0);
}

// Adds a parameter to the printing fixture, so the same test runs once for each kind of write
// fault.
class PrintWriteFault : public Printing, public ::testing::WithParamInterface<WriteFault> {
protected:
    void TearDown() override
    {
        // The fault is lifted before anything else, so that the clean-up itself does not run into
        // it. The base class's TearDown has to be called by name, since this one replaces it.
        file_faults::Clear();
        Printing::TearDown();
    }
};

// The new page must not touch the existing file until it has been written completely, so a fault
// during writing leaves the old contents in place.
TEST_P(PrintWriteFault, KeepsTheOldPdfAndSaysWhyInOneLine)
{
    {
        // The block ends the life of this QFile, which closes it and puts the old contents on disk
        // before the printing begins.
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }
    CCommandLineInfo info;
    info.m_nShellCommand = CCommandLineInfo::FilePrint;
    AfxGetApp()->m_pCmdInfo = &info;
    AfxGetApp()->SetStartupExitCode(0);
    // Armed as the last step before the command, so that the fault strikes the printing and not
    // the preparations above.
    ArmWriteFault(GetParam());
    program.frame->RouteCommand(ID_FILE_PRINT_DIRECT);
    EXPECT_EQ(messages, std::vector<std::string>{"Printing failed: " + target.toStdString() +
                                                 " cannot be written: " + GetParam().pszReason + "."});
    EXPECT_EQ(AfxGetApp()->GetStartupExitCode(), 1);
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old contents"));
    // Besides the old file nothing may remain, not even a hidden or half-written one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("out.pdf")});
    AfxGetApp()->SetStartupExitCode(0);
}

// Makes one test for each entry of kWriteFaults, so a fault added to that table is covered here
// without further change.
INSTANTIATE_TEST_SUITE_P(EachFault, PrintWriteFault, ::testing::ValuesIn(kWriteFaults));

// A pipe is not like a file: opening it for writing waits until someone reads, and replacing it
// would leave a plain file in its place. Printing must therefore refuse it before doing either.
TEST_F(Printing, APipeAsThePdfIsRefusedAndStaysAPipe)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
    CCommandLineInfo info;
    info.m_nShellCommand = CCommandLineInfo::FilePrint;
    AfxGetApp()->m_pCmdInfo = &info;
    program.frame->RouteCommand(ID_FILE_PRINT_DIRECT);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("it is a pipe"), std::string::npos) << messages[0];
    // The name alone would also exist if the pipe had been replaced, so the kind of the file is
    // checked.
    EXPECT_TRUE(std::filesystem::is_fifo(QFile::encodeName(target).toStdString()));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("out.pdf")});
    AfxGetApp()->SetStartupExitCode(0);
}

TEST_F(Printing, PreviewShowsThePrintedPageWithTheFrameworksCommands)
{
    program.frame->RouteCommand(ID_FILE_PRINT_PREVIEW);
    QMainWindow* window = nullptr;
    // The preview is a top-level window of its own and no child of the frame, so it is searched by
    // object name among all of them. Hidden ones are passed over.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == "AfxPrintPreview" && widget->isVisible())
            window = qobject_cast<QMainWindow*>(widget);
    ASSERT_NE(window, nullptr);
    auto* preview = window->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(preview, nullptr);
    auto* close = window->findChild<QAction*>("AfxPreviewClose");
    auto* print = window->findChild<QAction*>("AfxPreviewPrint");
    ASSERT_TRUE(close && print);
    EXPECT_EQ(close->statusTip(), "Leave the page preview");
    EXPECT_EQ(close->toolTip(), "Back to the sheet");
    EXPECT_EQ(print->statusTip(), "Print the sheet");
    ASSERT_NE(window->findChild<QAction*>("AfxPreviewZoomIn"), nullptr);
    ASSERT_NE(window->findChild<QAction*>("AfxPreviewZoomOut"), nullptr);

    // A tall window lets the whole page fit at a fair size, since the measurements below are only
    // as fine as the pixels shown.
    window->resize(900, 1300);
    preview->setZoomMode(QPrintPreviewWidget::FitInView);
    // The new size reaches the preview through the window's layout, in events of its own.
    ASSERT_TRUE(WaitUntil([&] { return window->size() == QSize(900, 1300) && preview->height() > 1000; }));
    // The page is drawn anew for the size just reached, and the events are handled so that the
    // picture taken below shows it.
    preview->updatePreview();
    QApplication::processEvents();
    EXPECT_EQ(preview->pageCount(), 1);
    const QImage shown = preview->grab().toImage();

    // The same page printed, rendered whole at a modest resolution.
    QPrinter& printer = printing::AppPrinter();
    RunModal(
        [&] {
            program.frame->RouteCommand(ID_FILE_PRINT);
            return 0;
        },
        [](QDialog* dialog) { dialog->accept(); });
    // Without a width the whole page is rendered, as its full width is needed for the scale below.
    const QImage paper = RenderPdf(target, 100);
    ASSERT_FALSE(paper.isNull());
    const QRect printed = DrawingBox(paper);
    const QRect previewed = DrawingBox(shown);
    ASSERT_FALSE(printed.isEmpty());
    ASSERT_FALSE(previewed.isEmpty());

    // The preview's page: the white sheet around the drawing, found along the drawing's rows and columns.
    QRect sheet = previewed;
    while (sheet.left() > 0 && IsWhite(shown.pixel(sheet.left() - 1, previewed.center().y())))
        sheet.setLeft(sheet.left() - 1);
    while (sheet.top() > 0 && IsWhite(shown.pixel(previewed.center().x(), sheet.top() - 1)))
        sheet.setTop(sheet.top() - 1);
    while (sheet.right() + 1 < shown.width() && IsWhite(shown.pixel(sheet.right() + 1, previewed.center().y())))
        sheet.setRight(sheet.right() + 1);
    // The scale is the width of the page in the preview over its width on paper. With 400 pixels
    // for 800 dots it is 0.5, so a drawing 150 pixels wide in the preview counts as 300 dots. The
    // width is enough for this, so the sheet's lower edge is not searched for.
    const double previewScale = static_cast<double>(sheet.width()) / paper.width();
    EXPECT_NEAR(previewed.width() / previewScale, printed.width(), 3.0);
    EXPECT_NEAR(previewed.height() / previewScale, printed.height(), 3.0);
    // The distance from the sheet's edge is compared as well, so a drawing of the right size in
    // the wrong place fails.
    EXPECT_NEAR((previewed.left() - sheet.left()) / previewScale, printed.left(), 3.0);
    EXPECT_NEAR((previewed.top() - sheet.top()) / previewScale, printed.top(), 3.0);
    (void)printer;

    // QPointer turns null when the window is deleted, which a plain pointer could not show.
    const QPointer<QMainWindow> closing(window);
    EXPECT_EQ(close->shortcut(), QKeySequence(Qt::Key_Escape)) << "Esc leaves the preview";
    close->trigger();
    // Deletions put off with deleteLater() wait for the event loop to take control again, which
    // does not happen inside a test, so they are carried out here.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull()) << "closing the preview removes its window";
}

TEST_F(Printing, PrintSetupShowsTheApplicationsPrinter)
{
    QPrinter* shownPrinter = nullptr;
    QString title;
    RunModal(
        [&] {
            AfxGetApp()->OnFilePrintSetup();
            return 0;
        },
        [&](QDialog* dialog) {
            // If the dialog were of another kind, the cast would give null, shownPrinter would
            // stay null and the comparison below would fail.
            if (auto* printDialog = qobject_cast<QPrintDialog*>(dialog))
                shownPrinter = printDialog->printer();
            title = dialog->windowTitle();
            dialog->reject();
        });
    // The addresses are compared, not the settings: the dialog must work on the shared printer
    // itself, so that what is chosen there holds for the next print.
    EXPECT_EQ(shownPrinter, &printing::AppPrinter());
    EXPECT_EQ(title, "Print Setup");
    EXPECT_FALSE(QFile::exists(target)) << "setting up prints nothing";
}

}  // namespace

namespace {

TEST_F(Printing, AFileThatCannotBeWrittenIsToldInOneLineAndLeavesNothing)
{
    // A plain file stands where the path needs a folder, so the output can be neither created nor
    // opened, whatever rights the user has.
    QFile blocker(dir.filePath(QStringLiteral("plain-file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString impossible = dir.filePath(QStringLiteral("plain-file/out.pdf"));
    printing::AppPrinter().setOutputFileName(impossible);
    RunModal(
        [&] {
            program.frame->RouteCommand(ID_FILE_PRINT);
            return 0;
        },
        [](QDialog* dialog) { dialog->accept(); });
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Printing failed"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find(impossible.toStdString()), std::string::npos) << messages[0];
    // The message must stay on one line even though it names the file and the reason.
    EXPECT_EQ(messages[0].find('\n'), std::string::npos);
    EXPECT_FALSE(QFile::exists(impossible));
    // Only the file made by the test is left, so the failed job has put nothing beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("plain-file")});
}

// Runs the setup dialog and then a direct print, which shows no dialog, so the new file name can
// reach the job only through the shared printer.
TEST_F(Printing, TheNextPrintUsesWhatPrintSetupChose)
{
    const QString chosen = dir.filePath(QStringLiteral("chosen.pdf"));
    bool found = false;
    RunModal(
        [&] {
            AfxGetApp()->OnFilePrintSetup();
            return 0;
        },
        [&](QDialog* dialog) {
            // What a user does in the dialog: types another output file.
            auto* fileName = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
            // A missing field is only noted here and reported after RunModal. The dialog is still
            // accepted in that case and does not have to wait for the time limit.
            if (fileName != nullptr)
                fileName->setText(chosen);
            found = fileName != nullptr;
            dialog->accept();
        });
    ASSERT_TRUE(found) << "the print dialog's file name field";
    EXPECT_FALSE(QFile::exists(chosen)) << "setting up prints nothing";
    CCommandLineInfo info;
    info.m_nShellCommand = CCommandLineInfo::FilePrint;
    AfxGetApp()->m_pCmdInfo = &info;
    // The printer has a name set at this point, so the page goes there and no name is made up from
    // the document.
    program.frame->RouteCommand(ID_FILE_PRINT_DIRECT);
    EXPECT_TRUE(QFile::exists(chosen));
    // The name given in SetUp must have been replaced, not used in addition.
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(PdfPageCount(chosen), 1);
}

}  // namespace
