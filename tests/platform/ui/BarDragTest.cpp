// The tool bar dragged with the real pointer of an X server (xdotool): by its gripper from one
// edge to another it docks where the preview showed it, to open space it floats, and by the
// caption of its floating window it docks at the edge of the client area it is dropped near.
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QStyle>
#include <QStyleOptionToolBar>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AfxRes.h"
#include "ControlBarStyles.h"
#include "TestFrame.h"
#include "WaitUntil.h"
#include "WidgetOf.h"

namespace {

// Runs xdotool with the arguments, handling the program's events meanwhile as a user's session would.
bool Xdotool(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForStarted())
        return false;
    WaitUntil([&] { return process.state() == QProcess::NotRunning; });
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QStringList MoveTo(QPoint global)
{
    return {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())};
}

class BarDrag : public testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server (run with QT_QPA_PLATFORM=xcb)";
        program = std::make_unique<TestProgram>();
        ASSERT_TRUE(program->created);
        bar = qobject_cast<QToolBar*>(AfxWidgetOf(&program->frame->m_wndToolBar));
        main = AfxMainWindowOf(program->frame.get());
        ASSERT_NE(bar, nullptr);
    }
    void TearDown() override { Xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}); }

    QPoint GripperOnScreen() const
    {
        QStyleOptionToolBar option;
        option.initFrom(bar);
        option.features = QStyleOptionToolBar::Movable;
        if (bar->orientation() == Qt::Horizontal)
            option.state |= QStyle::State_Horizontal;
        return bar->mapToGlobal(bar->style()->subElementRect(QStyle::SE_ToolBarHandle, &option, bar).center());
    }

    // The frame's client area on the screen: the main window below its menu bar.
    QRect ClientOnScreen() const
    {
        const QRect window(main->mapToGlobal(QPoint(0, 0)), main->size());
        return window.adjusted(0, main->menuBar()->geometry().bottom() + 1, 0, 0);
    }

    // Presses at from, moves in steps to to and releases there, as a hand drags.
    void Drag(QPoint from, QPoint to)
    {
        ASSERT_TRUE(Xdotool(MoveTo(from)));
        ASSERT_TRUE(WaitUntil([&] { return QCursor::pos() == from; }));
        ASSERT_TRUE(Xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}));
        constexpr int kSteps = 12;
        for (int step = 1; step <= kSteps; ++step)
            ASSERT_TRUE(Xdotool(MoveTo(from + (to - from) * step / kSteps)));
        ASSERT_TRUE(Xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
    }

    bool FloatingInItsFrame() const
    {
        QWidget* window = bar->window();
        return program->frame->m_wndToolBar.IsFloating() && window != main && window->isVisible() &&
               window->findChild<QLabel*>(QStringLiteral("AfxFloatingCaption")) != nullptr;
    }

    QPoint CaptionOnScreen() const
    {
        const auto* caption = bar->window()->findChild<QLabel*>(QStringLiteral("AfxFloatingCaption"));
        return caption->mapToGlobal(caption->rect().center());
    }

    // Dragged by its gripper into the middle of the client area, the bar floats there.
    void FloatByDrag()
    {
        const QPoint open = ClientOnScreen().center();
        Drag(GripperOnScreen(), open);
        ASSERT_TRUE(WaitUntil([&] { return FloatingInItsFrame(); })) << "the bar floats after a drag to open space";
        QApplication::processEvents();
        EXPECT_TRUE(FloatingInItsFrame());
        EXPECT_TRUE(bar->window()->frameGeometry().contains(open)) << "it floats where it was dropped";
    }

    bool DockedAt(Qt::ToolBarArea area) const
    {
        return !program->frame->m_wndToolBar.IsFloating() && bar->parentWidget() == main &&
               main->toolBarArea(bar) == area && bar->isVisible();
    }

    std::unique_ptr<TestProgram> program;
    QToolBar* bar = nullptr;
    QMainWindow* main = nullptr;
};

TEST_F(BarDrag, ByItsGripperToAnotherEdgeItDocksThere)
{
    struct Case {
        const char* name;
        Qt::ToolBarArea area;
    };
    const Case cases[] = {
        {"top to left", Qt::LeftToolBarArea},
        {"left to top", Qt::TopToolBarArea},
        {"top to bottom", Qt::BottomToolBarArea},
        {"bottom to right", Qt::RightToolBarArea},
        {"right to top", Qt::TopToolBarArea},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect client = ClientOnScreen();
        QPoint target;
        switch (c.area) {
        case Qt::LeftToolBarArea:
            target = QPoint(client.left() + 4, client.center().y());
            break;
        case Qt::RightToolBarArea:
            target = QPoint(client.right() - 4, client.center().y());
            break;
        case Qt::BottomToolBarArea:
            target = QPoint(client.center().x(), client.bottom() - 30);
            break;
        default:
            target = QPoint(client.center().x(), client.top() + 4);
            break;
        }
        Drag(GripperOnScreen(), target);
        EXPECT_TRUE(WaitUntil([&] { return DockedAt(c.area); }))
            << "floating " << program->frame->m_wndToolBar.IsFloating() << ", area " << main->toolBarArea(bar);
        // A bar that Qt would float by mistake is put in its floating window on the next turn.
        QApplication::processEvents();
        EXPECT_TRUE(DockedAt(c.area));
    }
}

TEST_F(BarDrag, ToOpenSpaceItFloatsAndItsCaptionDockItAtTheEdgeOfTheClientAreaItIsDroppedNear)
{
    struct Case {
        const char* name;
        QPoint (*target)(const QRect& client);
        Qt::ToolBarArea area;  // NoToolBarArea: it stays floating
    };
    const Case cases[] = {
        {"left", [](const QRect& c) { return QPoint(c.left() + 6, c.center().y()); }, Qt::LeftToolBarArea},
        {"right", [](const QRect& c) { return QPoint(c.right() - 6, c.center().y()); }, Qt::RightToolBarArea},
        {"bottom", [](const QRect& c) { return QPoint(c.center().x(), c.bottom() - 6); }, Qt::BottomToolBarArea},
        // The reach is measured from the client area's top, below the menu bar...
        {"top", [](const QRect& c) { return QPoint(c.center().x(), c.top() + 20); }, Qt::TopToolBarArea},
        // ...which is no edge to dock at, nor is the middle.
        {"over the menu bar", [](const QRect& c) { return QPoint(c.center().x(), c.top() - 6); }, Qt::NoToolBarArea},
        {"the middle", [](const QRect& c) { return c.center() + QPoint(40, 40); }, Qt::NoToolBarArea},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!FloatingInItsFrame())
            FloatByDrag();
        ASSERT_TRUE(FloatingInItsFrame());
        const QPoint target = c.target(ClientOnScreen());
        Drag(CaptionOnScreen(), target);
        if (c.area == Qt::NoToolBarArea) {
            EXPECT_TRUE(WaitUntil([&] { return bar->window()->frameGeometry().contains(target); }))
                << "the floating window follows the caption";
            QApplication::processEvents();
            EXPECT_TRUE(FloatingInItsFrame());
        } else {
            EXPECT_TRUE(WaitUntil([&] { return DockedAt(c.area); }))
                << "floating " << program->frame->m_wndToolBar.IsFloating() << ", area " << main->toolBarArea(bar);
        }
    }
}

}  // namespace
