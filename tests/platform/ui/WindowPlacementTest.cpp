// Our windows open wholly on the screen: the main window keeps its first size where it fits,
// and dialogs, message boxes and the print preview open centred over the main window.
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include "AfxMessageBox.h"
#include "AfxRes.h"
#include "CCreateContext.h"
#include "CDialog.h"
#include "DialogDriver.h"
#include "TestFrame.h"
#include "WidgetOf.h"
#include "WindowPlacement.h"
#include "TestResources.h"

namespace {

struct ScreenCase {
    const char* name;
    int screenWidth, screenHeight;  // device pixels
    double scale;                   // the scale factor, which divides the screen into logical pixels
    CRect expected;                 // where an 800 x 600 window asked for at 40, 30 goes
};

// The available area in logical pixels of a screen less a 30-pixel panel along its top.
CRect AvailableArea(const ScreenCase& c)
{
    return CRect(0, 30, static_cast<int>(c.screenWidth / c.scale), static_cast<int>(c.screenHeight / c.scale));
}

const ScreenCase kScreens[] = {
    {"800x600 at 1", 800, 600, 1.0, CRect(0, 30, 800, 600)},
    {"800x600 at 1.5", 800, 600, 1.5, CRect(0, 30, 533, 400)},
    {"800x600 at 2", 800, 600, 2.0, CRect(0, 30, 400, 300)},
    {"1280x1024 at 2", 1280, 1024, 2.0, CRect(0, 30, 640, 512)},
    {"3840x2160 at 1", 3840, 2160, 1.0, CRect(40, 30, 840, 630)},
    {"3840x2160 at 1.5", 3840, 2160, 1.5, CRect(40, 30, 840, 630)},
    {"3840x2160 at 2", 3840, 2160, 2.0, CRect(40, 30, 840, 630)},
};

TEST(WindowPlacement, TheFirstSizeIsKeptWhereItFitsAndShrunkInsideWhereNot)
{
    for (const ScreenCase& c : kScreens) {
        const CRect area = AvailableArea(c);
        const CRect fitted = placement::FitRectInside(CRect(40, 30, 840, 630), area);
        EXPECT_EQ(fitted, c.expected) << c.name;
        // Wherever it was asked for, even far off the screen, it ends wholly inside.
        for (const CRect& asked : {CRect(-5000, -5000, -4200, -4400), CRect(5000, 4000, 5800, 4600),
                                   CRect(area.right - 10, area.bottom - 10, area.right + 790, area.bottom + 590)}) {
            const CRect placed = placement::FitRectInside(asked, area);
            EXPECT_GE(placed.left, area.left) << c.name;
            EXPECT_GE(placed.top, area.top) << c.name;
            EXPECT_LE(placed.right, area.right) << c.name;
            EXPECT_LE(placed.bottom, area.bottom) << c.name;
            EXPECT_EQ(placed.Size(), fitted.Size()) << c.name;
        }
    }
}

struct CentreCase {
    const char* name;
    CSize size;
    CRect owner;
    CRect area;
    CRect expected;
};

const CentreCase kCentred[] = {
    {"over an owner in the middle", CSize(200, 100), CRect(100, 100, 900, 700), CRect(0, 0, 3840, 2160),
     CRect(400, 350, 600, 450)},
    {"owner partly off the right and bottom edges", CSize(400, 300), CRect(600, 400, 1400, 1000),
     CRect(0, 0, 1024, 768), CRect(624, 468, 1024, 768)},
    {"owner partly off the left and top edges", CSize(400, 300), CRect(-700, -500, 100, 100), CRect(0, 30, 800, 600),
     CRect(0, 30, 400, 330)},
    {"larger than the screen at a scale of 2", CSize(800, 600), CRect(0, 30, 400, 300), CRect(0, 30, 400, 300),
     CRect(0, 30, 400, 300)},
    {"on a second screen to the right", CSize(200, 100), CRect(1900, 0, 2300, 300), CRect(1920, 0, 3840, 1080),
     CRect(2000, 100, 2200, 200)},
};

TEST(WindowPlacement, ADialogIsCentredOverItsOwnerAndWhollyInside)
{
    for (const CentreCase& c : kCentred)
        EXPECT_EQ(placement::CentreRectOver(c.size, c.owner, c.area), c.expected) << c.name;
}

// The real screen, whatever its size and scale factor: the tests run again on small screens.
bool Inside(const QRect& rect, const QRect& area)
{
    return area.contains(rect);
}

TEST(WindowPlacement, TheMainWindowOpensWhollyOnTheScreenWithItsFirstSizeWhereItFits)
{
    CTestDoc doc;
    CTestFrame frame;
    CCreateContext context{RUNTIME_CLASS(CTestView), &doc};
    ASSERT_TRUE(frame.LoadFrame(testres::IDR_TESTFRAME, &context));
    QWidget* window = native::WidgetOf(&frame);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const QRect area = window->screen()->availableGeometry();
    const QRect outer = window->frameGeometry();
    const QSize frameExtra = outer.size() - window->size();
    EXPECT_TRUE(Inside(outer, area)) << "frame at " << outer.x() << "," << outer.y() << " " << outer.width() << "x"
                                     << outer.height();
    // As large as the screen leaves room for, up to the first size; at a scale factor a logical
    // pixel on each side is kept back for the rounding of the frame.
    const int kept = window->devicePixelRatioF() != 1.0 ? 2 : 0;
    const int roomWidth = area.width() - frameExtra.width();
    const int roomHeight = area.height() - frameExtra.height();
    EXPECT_EQ(window->width(), std::min(800, roomWidth - kept));
    EXPECT_EQ(window->height(), std::min(600, roomHeight - kept));
    frame.DestroyView();
}

class CAboutBox : public CDialog {
public:
    CAboutBox() : CDialog(testres::IDD_TESTABOUT) {}
};

void ExpectCentredInside(const QWidget* window, const QWidget* owner, const char* what)
{
    const QRect area = owner->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(Inside(frame, area)) << what;
    // Centred over the owner, to within the frame and the rounding, unless the screen's edge is in the way.
    const QRect centred =
        QRect(QPoint(), frame.size()).translated(owner->frameGeometry().center() - frame.center() + frame.topLeft());
    if (Inside(centred, area)) {
        EXPECT_LE((frame.center() - owner->frameGeometry().center()).manhattanLength(), 4) << what;
    }
}

// A compositor places a window over the one it is transient for, and keeps it above.
void ExpectTransientFor(const QWidget* window, const QWidget* owner, const char* what)
{
    ASSERT_NE(window->windowHandle(), nullptr) << what;
    EXPECT_EQ(window->windowHandle()->transientParent(), owner->windowHandle()) << what;
}

TEST(WindowPlacement, DialogsMessageBoxesAndThePreviewOpenCentredOverTheMainWindow)
{
    TestProgram program;
    ASSERT_TRUE(program.created);
    QWidget* mainWindow = native::WidgetOf(program.frame.get());

    CAboutBox about;
    RunModal([&] { return about.DoModal(); },
             [&](QDialog* dialog) {
                 ExpectCentredInside(dialog, mainWindow, "the About box");
                 ExpectTransientFor(dialog, mainWindow, "the About box");
                 QTest::keyClick(dialog, Qt::Key_Escape);
             });
    RunModal([&] { return AfxMessageBox("A message", MB_OK); },
             [&](QDialog* box) {
                 ExpectCentredInside(box, mainWindow, "a message box");
                 ExpectTransientFor(box, mainWindow, "a message box");
                 QTest::keyClick(box, Qt::Key_Escape);
             });

    program.frame->RouteCommand(ID_FILE_PRINT_PREVIEW);
    QWidget* preview = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == "AfxPrintPreview" && widget->isVisible())
            preview = widget;
    ASSERT_NE(preview, nullptr);
    ExpectCentredInside(preview, mainWindow, "the print preview");
    ExpectTransientFor(preview, mainWindow, "the print preview");
    preview->close();
    QApplication::processEvents();
}

// A window manager offers a fixed-size dialog a close box and nothing to minimise, maximise or resize.
void ExpectFixedSizeDialog(const QWidget* dialog, const char* what)
{
    const Qt::WindowFlags flags = dialog->windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog) << what;
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint) << what;
    EXPECT_TRUE(flags & Qt::WindowTitleHint) << what;
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint) << what;
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint) << what;
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint) << what;
    EXPECT_TRUE(flags & Qt::MSWindowsFixedSizeDialogHint) << what;
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize()) << what;
    EXPECT_EQ(dialog->size(), dialog->minimumSize()) << what;
}

TEST(ModalDialog, DialogsAndMessageBoxesAreFixedSizeDialogsWithOnlyACloseBox)
{
    TestProgram program;
    ASSERT_TRUE(program.created);
    CAboutBox about;
    RunModal([&] { return about.DoModal(); },
             [&](QDialog* dialog) {
                 ExpectFixedSizeDialog(dialog, "the About box");
                 QTest::keyClick(dialog, Qt::Key_Escape);
             });
    for (const UINT nType : {MB_OK, MB_YESNOCANCEL | MB_ICONEXCLAMATION}) {
        RunModal([&] { return AfxMessageBox("A message", nType); },
                 [&](QDialog* box) {
                     ExpectFixedSizeDialog(box, "a message box");
                     QTest::keyClick(box, Qt::Key_Escape);
                 });
    }
}

}  // namespace
