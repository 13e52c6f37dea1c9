// A floating tool bar sits in a small tool window with a caption and a close box, leaves the
// keyboard with the main window, and floats and docks back by double clicks.
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionToolBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include "AfxRes.h"
#include "CCmdUI.h"
#include "TestFrame.h"
#include "WaitUntil.h"
#include "WidgetOf.h"

namespace {

// Drives a real tool bar through docking, floating, moving, hiding and showing again, and checks
// the floating window each time it appears. Helper functions find the places on the docked bar
// that react to a double click and send the events there; the fixture builds the program and holds
// the shared check of the floating frame. Positions are read from the window after events have
// been processed and compared on the next floating, so the order of steps within a test matters.
// The tests need a window system and are skipped on the offscreen platform.
QToolBar* ToolBarOf(TestProgram& program)
{
    return qobject_cast<QToolBar*>(native::WidgetOf(&program.frame->m_wndToolBar));
}

// Sends the four events a double click consists of straight to the bar, then runs the event loop
// so that work the bar has put off is done before the caller looks at it.
void DoubleClick(QToolBar* bar, QPoint pos)
{
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                    QEvent::MouseButtonRelease}) {
        // Qt reports in buttons() what is still held after the event, so a release carries no
        // button although the left one caused it.
        const Qt::MouseButtons buttons =
            type == QEvent::MouseButtonRelease ? Qt::MouseButtons(Qt::NoButton) : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent event(type, pos, bar->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(bar, &event);
    }
    QApplication::processEvents();
}

QPoint Gripper(QToolBar* bar)
{
    QStyleOptionToolBar option;
    option.initFrom(bar);
    // Qt's common style gives a handle rectangle only for a movable bar and uses the horizontal
    // state to choose its side, so both are filled in by hand.
    option.features = QStyleOptionToolBar::Movable;
    if (bar->orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    return bar->style()->subElementRect(QStyle::SE_ToolBarHandle, &option, bar).center();
}

// A point of the docked bar past its last button.
QPoint EmptyPart(QToolBar* bar)
{
    // Three pixels in from the far end, halfway across: a horizontal bar of 400 by 30 gives (397,
    // 15), a vertical one of 30 by 400 gives (15, 397).
    return bar->orientation() == Qt::Horizontal ? QPoint(bar->width() - 3, bar->height() / 2)
                                                : QPoint(bar->width() / 2, bar->height() - 3);
}

// Pairs the id given to DockControlBar with the Qt area the bar must then be in.
struct DockCase {
    UINT nDockBar;
    Qt::ToolBarArea area;
    bool byGripper;  // else by the empty part of the bar
};

// The gripper is used on one vertical and one horizontal edge, left and top, and so is the empty
// part, on right and bottom.
const DockCase kEdges[] = {
    {AFX_IDW_DOCKBAR_LEFT, Qt::LeftToolBarArea, true},
    {AFX_IDW_DOCKBAR_BOTTOM, Qt::BottomToolBarArea, false},
    {AFX_IDW_DOCKBAR_RIGHT, Qt::RightToolBarArea, false},
    {AFX_IDW_DOCKBAR_TOP, Qt::TopToolBarArea, true},
};

class FloatingToolBar : public testing::Test {
protected:
    void SetUp() override
    {
        // The offscreen platform cannot give a floated bar's surface back when the frame goes.
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            GTEST_SKIP() << "needs a window system (run with QT_QPA_PLATFORM=xcb)";
        program = std::make_unique<TestProgram>();
        ASSERT_TRUE(program->created);
        bar = ToolBarOf(*program);
        main = native::MainWindowOf(program->frame.get());
        main->activateWindow();
        // The main window must have the focus before anything floats, or the later check that it
        // kept the focus would mean nothing.
        ASSERT_TRUE(WaitUntil([&] { return QGuiApplication::focusWindow() == main->windowHandle(); }));
    }

    // A failed ASSERT leaves only this function, and the calling test goes on, so callers check
    // again what they need.
    void ExpectFloatingFrame(const char* what)
    {
        EXPECT_TRUE(program->frame->m_wndToolBar.IsFloating()) << what;
        QWidget* window = bar->window();
        EXPECT_NE(window, main) << what;
        EXPECT_TRUE(window->isVisible() && bar->isVisible()) << what;
        auto* caption = window->findChild<QLabel*>("AfxFloatingCaption");
        auto* close = window->findChild<QToolButton*>("AfxFloatingClose");
        ASSERT_TRUE(caption && close) << what;
        EXPECT_TRUE(caption->isVisible()) << what;
        EXPECT_TRUE(close->isVisible()) << what;
        // The new window lays its caption, its close box and the bar out once its events have run.
        EXPECT_TRUE(WaitUntil([&] {
            return bar->y() >= caption->geometry().bottom() && close->geometry().right() >= window->width() - 5;
        })) << what;
        // A thin caption across the top with the close box at its right, the buttons below it,
        // inside a border that is thin too (wide enough to grab where the bar can be resized).
        EXPECT_LE(caption->y(), 4) << what;
        EXPECT_GE(close->geometry().right(), window->width() - 5) << what;
        EXPECT_LE(caption->height(), 2 * caption->fontMetrics().height()) << what;
        EXPECT_GE(bar->y(), caption->geometry().bottom()) << what;
        // Qt::Tool shares bits with other window types, so the whole type field is compared
        // instead of testing one flag.
        EXPECT_EQ(window->windowFlags() & Qt::WindowType_Mask, Qt::Tool) << what;
        ASSERT_NE(window->windowHandle(), nullptr) << what;
        EXPECT_TRUE(window->windowHandle()->flags() & Qt::WindowDoesNotAcceptFocus) << what;
        // Lets a pending change of focus arrive first, so that it cannot slip past the check.
        QApplication::processEvents();
        EXPECT_EQ(QGuiApplication::focusWindow(), main->windowHandle()) << what << ": the main window keeps the focus";
    }

    std::unique_ptr<TestProgram> program;
    // Both pointers are borrowed from the program's frame and stay null until SetUp has got past
    // the skip.
    QToolBar* bar = nullptr;
    QMainWindow* main = nullptr;
};

TEST_F(FloatingToolBar, DoubleClicksFloatItAtItsLastPlaceAndDockItBackAtItsLastEdge)
{
    QPoint floatPlace;
    for (const DockCase& c : kEdges) {
        program->frame->DockControlBar(&program->frame->m_wndToolBar, c.nDockBar);
        ASSERT_EQ(main->toolBarArea(bar), c.area);
        QApplication::processEvents();
        DoubleClick(bar, c.byGripper ? Gripper(bar) : EmptyPart(bar));
        ExpectFloatingFrame(c.byGripper ? "floated by the gripper" : "floated by the empty part");
        // No place is known on the first round; from the second on, the bar must return to where
        // the previous round left it, though it was docked at another edge.
        if (!floatPlace.isNull()) {
            EXPECT_EQ(bar->window()->pos(), floatPlace) << "the bar floats where it floated last";
        }
        // The user moves it; that is its floating place from now on.
        auto* caption = bar->window()->findChild<QLabel*>("AfxFloatingCaption");
        ASSERT_NE(caption, nullptr);
        const QPoint grab = caption->rect().center();
        QTest::mousePress(caption, Qt::LeftButton, Qt::NoModifier, grab);
        QTest::mouseMove(caption, grab + QPoint(17, 11));
        QTest::mouseRelease(caption, Qt::LeftButton, Qt::NoModifier, grab + QPoint(17, 11));
        QApplication::processEvents();
        // The place is read back and not worked out from the drag, so the test does not depend on
        // how far the window really moved.
        floatPlace = bar->window()->pos();

        QTest::mouseDClick(caption, Qt::LeftButton, Qt::NoModifier, caption->rect().center());
        QApplication::processEvents();
        EXPECT_FALSE(program->frame->m_wndToolBar.IsFloating());
        EXPECT_EQ(main->toolBarArea(bar), c.area) << "docked back at the edge it left";
        EXPECT_TRUE(bar->isVisible());
        EXPECT_EQ(bar->window(), main);
        // The caption is still used after docking, so this relies on the floating window's parts
        // being hidden and not deleted.
        EXPECT_FALSE(caption->isVisible());
    }
}

TEST_F(FloatingToolBar, TheCloseBoxHidesItAndViewToolbarShowsItFloatingWhereItWas)
{
    DoubleClick(bar, Gripper(bar));
    ExpectFloatingFrame("floated");
    bar->window()->move(bar->window()->pos() + QPoint(30, 20));
    QApplication::processEvents();
    const QPoint place = bar->window()->pos();

    // Kept from before the click, so that the later check concerns the window that was closed,
    // wherever the bar is by then.
    QWidget* window = bar->window();
    QTest::mouseClick(window->findChild<QToolButton*>("AfxFloatingClose"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(program->frame->m_wndToolBar.IsWindowVisible());
    EXPECT_FALSE(window->isVisible());
    // UpdateCmdUI writes the tick into the object it is given; a fresh one is used after the
    // command so that no old state is read.
    CCmdUI hidden(ID_VIEW_TOOLBAR);
    program->frame->UpdateCmdUI(&hidden);
    EXPECT_EQ(hidden.GetCheck(), 0) << "View > Toolbar loses its tick";

    // The same id that reported the tick now works as the command that brings the bar back.
    program->frame->RouteCommand(ID_VIEW_TOOLBAR);
    QApplication::processEvents();
    CCmdUI shown(ID_VIEW_TOOLBAR);
    program->frame->UpdateCmdUI(&shown);
    EXPECT_EQ(shown.GetCheck(), 1);
    ExpectFloatingFrame("shown again");
    EXPECT_EQ(bar->window()->pos(), place);
}

}  // namespace
