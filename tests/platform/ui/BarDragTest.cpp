// The tool bar dragged with the real pointer of an X server (xdotool): by its gripper from one
// edge to another it docks where the preview showed it, to open space it floats, and by the
// caption of its floating window it docks at the edge of the client area it is dropped near; by
// the floating window's border it reflows into rows when its style lets it change size.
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
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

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
        bar = qobject_cast<QToolBar*>(native::WidgetOf(&program->frame->m_wndToolBar));
        main = native::MainWindowOf(program->frame.get());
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

// The bar's buttons as the user sees them, in the floating window's coordinates.
std::vector<QRect> Buttons(QToolBar* bar)
{
    std::vector<QRect> buttons;
    for (QAction* action : bar->actions()) {
        if (action->isSeparator())
            continue;
        QWidget* button = bar->widgetForAction(action);
        if (button == nullptr || !button->isVisible())
            continue;
        buttons.emplace_back(button->mapTo(bar->window(), QPoint(0, 0)), button->size());
    }
    return buttons;
}

std::size_t Rows(const std::vector<QRect>& buttons)
{
    std::set<int> tops;
    for (const QRect& button : buttons)
        tops.insert(button.top());
    return tops.size();
}

std::size_t Columns(const std::vector<QRect>& buttons)
{
    std::set<int> lefts;
    for (const QRect& button : buttons)
        lefts.insert(button.left());
    return lefts.size();
}

// Every button whole inside the window and none over another.
void ExpectAllShownApart(QToolBar* bar, const std::vector<QRect>& buttons, std::size_t count)
{
    EXPECT_EQ(buttons.size(), count) << "every button is shown";
    const QRect window = bar->window()->rect();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_TRUE(window.contains(buttons[i])) << "button " << i << " lies inside the floating window";
        for (std::size_t j = i + 1; j < buttons.size(); ++j)
            EXPECT_FALSE(buttons[i].intersects(buttons[j])) << "buttons " << i << " and " << j << " overlap";
    }
}

TEST_F(BarDrag, AFloatingBarOfDynamicSizeReflowsItsButtonsWhenItsEdgeIsDraggedAndDocksAsOneRow)
{
    FloatByDrag();
    ASSERT_TRUE(FloatingInItsFrame());
    const std::size_t count = Buttons(bar).size();
    ASSERT_GT(count, 3u);
    EXPECT_EQ(Rows(Buttons(bar)), 1u) << "it floats as one row at first";
    QWidget* window = bar->window();
    const QRect before = window->frameGeometry();
    auto rightEdge = [&] { return window->mapToGlobal(QPoint(window->width() - 2, window->height() / 2)); };
    auto bottomEdge = [&] { return window->mapToGlobal(QPoint(window->width() / 2, window->height() - 2)); };

    // The right edge halfway in: fewer buttons a row, more rows, the window as narrow as they are.
    Drag(rightEdge(), rightEdge() - QPoint(before.width() / 2, 0));
    EXPECT_TRUE(WaitUntil([&] { return Rows(Buttons(bar)) >= 2; })) << "rows " << Rows(Buttons(bar));
    EXPECT_LE(window->width(), before.width() / 2 + 8);
    EXPECT_GT(window->height(), before.height());
    EXPECT_EQ(window->x(), before.x()) << "the left edge stays where it was";
    ExpectAllShownApart(bar, Buttons(bar), count);

    // All the way in: one column.
    Drag(rightEdge(), QPoint(window->mapToGlobal(QPoint(0, 0)).x() + 2, rightEdge().y()));
    EXPECT_TRUE(WaitUntil([&] { return Columns(Buttons(bar)) == 1; })) << "columns " << Columns(Buttons(bar));
    EXPECT_EQ(Rows(Buttons(bar)), count);
    ExpectAllShownApart(bar, Buttons(bar), count);

    // The bottom edge pulled up to a third of the column's height: fewer, wider rows.
    const int columnHeight = window->height();
    Drag(bottomEdge(), bottomEdge() - QPoint(0, columnHeight * 2 / 3));
    EXPECT_TRUE(WaitUntil([&] { return Rows(Buttons(bar)) < count && Columns(Buttons(bar)) > 1; }))
        << "rows " << Rows(Buttons(bar)) << ", columns " << Columns(Buttons(bar));
    EXPECT_LT(window->height(), columnHeight);
    ExpectAllShownApart(bar, Buttons(bar), count);

    // Docked again by its caption, it is one row with every button shown.
    Drag(CaptionOnScreen(), QPoint(ClientOnScreen().center().x(), ClientOnScreen().top() + 6));
    ASSERT_TRUE(WaitUntil([&] { return DockedAt(Qt::TopToolBarArea); }));
    QApplication::processEvents();
    EXPECT_EQ(Rows(Buttons(bar)), 1u);
    EXPECT_EQ(Buttons(bar).size(), count);
    for (const QRect& button : Buttons(bar))
        EXPECT_TRUE(bar->rect().contains(button.translated(-bar->mapTo(main, QPoint(0, 0)))));
}

TEST_F(BarDrag, AFloatingBarOfFixedSizeKeepsItsSizeWhenItsEdgeIsDragged)
{
    program->frame->m_wndToolBar.SetBarStyle(program->frame->m_wndToolBar.GetBarStyle() & ~CBRS_SIZE_DYNAMIC);
    FloatByDrag();
    ASSERT_TRUE(FloatingInItsFrame());
    QWidget* window = bar->window();
    const QSize before = window->size();
    const std::size_t count = Buttons(bar).size();
    const QPoint rightEdge = window->mapToGlobal(QPoint(window->width() - 1, window->height() / 2));
    Drag(rightEdge, rightEdge - QPoint(before.width() / 2, 0));
    const QPoint bottomEdge = window->mapToGlobal(QPoint(window->width() / 2, window->height() - 1));
    Drag(bottomEdge, bottomEdge + QPoint(0, 80));
    QApplication::processEvents();
    EXPECT_EQ(window->size(), before);
    EXPECT_EQ(Rows(Buttons(bar)), 1u);
    EXPECT_EQ(Buttons(bar).size(), count);
    EXPECT_TRUE(FloatingInItsFrame());
}

}  // namespace
