#include "FloatingBarFrame.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

#include "CControlBar.h"
#include "ControlBarStyles.h"
#include "WidgetOf.h"
#include "WrappingToolBar.h"

namespace {

// The caption of the floating window: moves the window when dragged, docks the bar back when
// double-clicked or when dropped near an edge of the main window.
class FloatingCaption : public QLabel {
public:
    FloatingCaption(QWidget* parent, std::function<void()> onDock, std::function<void(QPoint)> onDrop)
        : QLabel(parent),
          m_onDock(std::move(onDock)),
          m_onDrop(std::move(onDrop))
    {
        setObjectName(QStringLiteral("AfxFloatingCaption"));
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Highlight);
        setForegroundRole(QPalette::HighlightedText);
        setIndent(3);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton) {
            // The cursor's offset inside the window, which keeps the window from jumping to the
            // cursor. A press at (110, 205) on a window at (100, 200) stores (10, 5); moving to
            // (150, 260) then puts the window at (140, 255).
            m_grab = event->globalPosition().toPoint() - window()->pos();
            m_moved = false;
        }
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (m_grab) {
            window()->move(event->globalPosition().toPoint() - *m_grab);
            m_moved = true;
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // A click that moved nothing docks nothing, wherever the window lies.
        if (m_grab && event->button() == Qt::LeftButton) {
            m_grab.reset();
            if (m_moved)
                m_onDrop(event->globalPosition().toPoint());
        }
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton) {
            // With no grab left, the release that ends the double click cannot count as a drop.
            m_grab.reset();
            m_onDock();
        }
    }

private:
    std::function<void()> m_onDock;
    std::function<void(QPoint)> m_onDrop;
    std::optional<QPoint> m_grab;
    bool m_moved = false;
};

// How near an edge of the main window's client area a dropped caption docks the bar there, in pixels.
constexpr int kDockReach = 24;
// The width of the floating window's border, by which a bar of dynamic size is resized.
constexpr int kResizeBorder = 4;

// The sides of the floating window a press at pos (in the window) grabs, within its border.
Qt::Edges EdgesAt(const QWidget* window, QPoint pos)
{
    Qt::Edges edges;
    if (pos.x() < kResizeBorder)
        edges |= Qt::LeftEdge;
    else if (pos.x() >= window->width() - kResizeBorder)
        edges |= Qt::RightEdge;
    if (pos.y() < kResizeBorder)
        edges |= Qt::TopEdge;
    else if (pos.y() >= window->height() - kResizeBorder)
        edges |= Qt::BottomEdge;
    return edges;
}

Qt::CursorShape CursorFor(Qt::Edges edges)
{
    const bool horizontal = (edges & (Qt::LeftEdge | Qt::RightEdge)) != 0;
    const bool vertical = (edges & (Qt::TopEdge | Qt::BottomEdge)) != 0;
    if (horizontal && vertical)
        return ((edges & Qt::LeftEdge) != 0) == ((edges & Qt::TopEdge) != 0) ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    if (horizontal)
        return Qt::SizeHorCursor;
    return vertical ? Qt::SizeVerCursor : Qt::ArrowCursor;
}

class FloatingFrame : public QObject {
public:
    FloatingFrame(QToolBar* toolBar, QMainWindow* mainWindow)
        : QObject(toolBar),
          m_toolBar(toolBar),
          m_mainWindow(mainWindow)
    {
        // Docking runs at once, as the release that asks for it, so the drop is settled when
        // the event loop next turns (see the release below).
        mainWindow->setAnimated(false);
        toolBar->installEventFilter(this);
    }

    // Judged by the parent, not by visibility: a hidden bar inside the floating window still
    // floats, and a window kept after docking does not count.
    bool IsFloating() const { return m_window != nullptr && m_toolBar->parentWidget() == m_window; }

    void Float()
    {
        if (IsFloating() || m_mainWindow == nullptr)
            return;
        const bool visible = !m_toolBar->isHidden();
        const QPoint place = m_floatPlace.value_or(m_mainWindow->geometry().topLeft() + QPoint(40, 40));
        if (!m_toolBar->isWindow())
            RememberDockArea();
        MakeWindow();
        m_mainWindow->removeToolBar(m_toolBar);
        // A bar Qt floated by a drag is a window of its own until it joins ours.
        m_toolBar->setWindowFlags(Qt::Widget);
        m_toolBar->setOrientation(Qt::Horizontal);
        m_window->layout()->addWidget(m_toolBar);
        // A bar of dynamic size floats in the shape it was last given, one of fixed size in a row.
        if (WrappingToolBar* wrapping = Wrapping())
            wrapping->WrapAt(IsSizeDynamic() ? m_wrapWidth : 0);
        m_toolBar->setVisible(visible);
        m_window->layout()->setContentsMargins(BorderMargins());
        m_window->adjustSize();
        m_window->move(place);
        m_window->setVisible(visible);
    }

    void DockAt(Qt::ToolBarArea area)
    {
        if (m_mainWindow == nullptr)
            return;
        const bool visible = !m_toolBar->isHidden();
        // Docked, the bar is one row again.
        if (WrappingToolBar* wrapping = Wrapping())
            wrapping->WrapAt(0);
        m_mainWindow->addToolBar(area, m_toolBar);
        m_dockArea = area;
        m_toolBar->setVisible(visible);
        if (m_window != nullptr)
            m_window->hide();
    }

    void DockBack() { DockAt(m_dockArea); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window)
            return FilterWindowEvent(event);
        if (watched != m_toolBar)
            return false;
        switch (event->type()) {
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            // The floating window shows and hides with its bar, as View > Toolbar asks.
            if (IsFloating())
                m_window->setVisible(event->type() == QEvent::ShowToParent);
            break;
        case QEvent::ParentChange:
            if (!IsFloating() && m_window != nullptr)
                m_window->hide();
            RememberDockArea();
            break;
        case QEvent::MouseButtonPress:
            // Before a drag floats it, the bar says where it was docked.
            if (!m_toolBar->isWindow())
                RememberDockArea();
            break;
        case QEvent::MouseButtonRelease:
            // A bar dragged by its gripper is a window of its own until the release; Qt then docks
            // it where its preview showed a place, else leaves it floating on its own. So only once
            // the release has been handled is a bar still floating put into the floating window.
            if (m_toolBar->isWindow()) {
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        if (!m_toolBar->isWindow())
                            return;
                        m_floatPlace = m_toolBar->pos();
                        Float();
                    },
                    Qt::QueuedConnection);
            }
            break;
        case QEvent::MouseButtonDblClick: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && !IsFloating() && OnGripperOrEmpty(mouse->position().toPoint())) {
                Float();
                return true;
            }
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    WrappingToolBar* Wrapping() const { return dynamic_cast<WrappingToolBar*>(m_toolBar); }

    // Whether the bar's style lets it be resized while it floats, read when it is asked.
    bool IsSizeDynamic() const
    {
        const auto* bar = dynamic_cast<const CControlBar*>(native::WndOfWidget(m_toolBar));
        return Wrapping() != nullptr && bar != nullptr && (bar->GetBarStyle() & CBRS_SIZE_DYNAMIC) != 0;
    }

    QMargins BorderMargins() const
    {
        const int border = IsSizeDynamic() ? kResizeBorder : 1;
        return QMargins(border, border, border, border);
    }

    // The border of a floating bar of dynamic size: the pointer shows the sides it would drag,
    // and dragging them reflows the buttons.
    bool FilterWindowEvent(QEvent* event)
    {
        switch (event->type()) {
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (m_resizing != Qt::Edges()) {
                ResizeTowards(mouse->globalPosition().toPoint());
                return true;
            }
            const Qt::Edges edges = IsSizeDynamic() ? EdgesAt(m_window, mouse->position().toPoint()) : Qt::Edges();
            if (edges != Qt::Edges())
                m_window->setCursor(CursorFor(edges));
            else
                m_window->unsetCursor();
            return false;
        }
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton || !IsSizeDynamic())
                return false;
            m_resizing = EdgesAt(m_window, mouse->position().toPoint());
            m_resizeFrom = mouse->globalPosition().toPoint();
            m_resizeStart = m_window->geometry();
            return m_resizing != Qt::Edges();
        }
        case QEvent::MouseButtonRelease:
            if (m_resizing == Qt::Edges())
                return false;
            m_resizing = Qt::Edges();
            return true;
        case QEvent::Leave:
            if (m_resizing == Qt::Edges())
                m_window->unsetCursor();
            return false;
        default:
            return false;
        }
    }

    // Picks, of the bar's layouts, the one the dragged side asks for: across, the widest that
    // the new width holds; up or down, the one whose height is nearest the new height. The
    // window takes that layout's size, its opposite sides staying where they were.
    void ResizeTowards(QPoint global)
    {
        WrappingToolBar* wrapping = Wrapping();
        if (wrapping == nullptr)
            return;
        const std::vector<QSize> sizes = wrapping->WrappedSizes();
        if (sizes.empty())
            return;
        const QSize chrome = m_window->size() - m_toolBar->size();
        const QPoint delta = global - m_resizeFrom;
        QSize chosen = sizes.front();
        if ((m_resizing & (Qt::LeftEdge | Qt::RightEdge)) != 0) {
            const int dx = (m_resizing & Qt::LeftEdge) != 0 ? -delta.x() : delta.x();
            const int width = m_resizeStart.width() + dx - chrome.width();
            for (const QSize& size : sizes)
                if (size.width() <= width)
                    chosen = size;
        } else {
            const int dy = (m_resizing & Qt::TopEdge) != 0 ? -delta.y() : delta.y();
            const int height = m_resizeStart.height() + dy - chrome.height();
            for (const QSize& size : sizes)
                if (std::abs(size.height() - height) < std::abs(chosen.height() - height))
                    chosen = size;
        }
        m_wrapWidth = chosen.width();
        wrapping->WrapAt(m_wrapWidth);
        m_window->layout()->activate();
        QRect placed(m_resizeStart.topLeft(), m_window->size());
        if ((m_resizing & Qt::LeftEdge) != 0)
            placed.moveRight(m_resizeStart.right());
        if ((m_resizing & Qt::TopEdge) != 0)
            placed.moveBottom(m_resizeStart.bottom());
        m_window->move(placed.topLeft());
    }

    void MakeWindow()
    {
        if (m_window != nullptr)
            return;
        // A small tool window above the main window that never takes the keyboard from it.
        m_window = new QWidget(m_mainWindow, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        m_window->setObjectName(QStringLiteral("AfxFloatingBar"));
        m_window->setAttribute(Qt::WA_ShowWithoutActivating);
        m_window->setWindowTitle(m_toolBar->windowTitle());
        auto* column = new QVBoxLayout(m_window);
        column->setContentsMargins(1, 1, 1, 1);
        column->setSpacing(0);
        column->setSizeConstraint(QLayout::SetFixedSize);
        auto* captionRow = new QHBoxLayout;
        captionRow->setSpacing(0);
        auto* caption = new FloatingCaption(
            m_window, [this] { DockBack(); }, [this](QPoint global) { DockIfNearAnEdge(global); });
        caption->setText(m_toolBar->windowTitle());
        const int height = caption->fontMetrics().height() + 2;
        caption->setFixedHeight(height);
        auto* close = new QToolButton(m_window);
        close->setObjectName(QStringLiteral("AfxFloatingClose"));
        close->setAutoRaise(true);
        close->setFocusPolicy(Qt::NoFocus);
        close->setFixedSize(height, height);
        close->setIconSize(QSize(height - 4, height - 4));
        close->setIcon(m_window->style()->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, m_window));
        QObject::connect(close, &QToolButton::clicked, m_toolBar, [toolBar = m_toolBar] { toolBar->hide(); });
        captionRow->addWidget(caption, 1);
        captionRow->addWidget(close);
        column->addLayout(captionRow);
        m_window->setMouseTracking(true);
        m_window->installEventFilter(this);
        QObject::connect(m_window, &QObject::destroyed, this, [this] { m_window = nullptr; });
    }

    // True where no child lies, over a child that is not a tool button, such as a separator, and
    // over Qt's extension button. On a command button a double click stays with the button.
    bool OnGripperOrEmpty(QPoint pos) const
    {
        const QWidget* child = m_toolBar->childAt(pos);
        return child == nullptr || qobject_cast<const QToolButton*>(child) == nullptr ||
               child->objectName() == QLatin1String("qt_toolbar_ext_button");
    }

    void RememberDockArea()
    {
        // Only a bar that belongs to the main window has an area worth keeping; otherwise, or when
        // no area is reported, the earlier value stands.
        if (m_mainWindow != nullptr && m_toolBar->parentWidget() == m_mainWindow.data()) {
            const Qt::ToolBarArea area = m_mainWindow->toolBarArea(m_toolBar);
            if (area != Qt::NoToolBarArea)
                m_dockArea = area;
        }
    }

    // The main window's client area, in its own coordinates: all of it below the menu bar, which
    // is no edge a bar docks at.
    QRect ClientArea() const
    {
        QRect client = m_mainWindow->rect();
        if (const QWidget* menu = m_mainWindow->menuWidget(); menu != nullptr && menu->isVisible())
            client.setTop(menu->geometry().bottom() + 1);
        return client;
    }

    void DockIfNearAnEdge(QPoint global)
    {
        if (m_window != nullptr)
            m_floatPlace = m_window->pos();
        if (m_mainWindow == nullptr)
            return;
        const QRect client = ClientArea();
        const QPoint pos = m_mainWindow->mapFromGlobal(global);
        if (!client.contains(pos))
            return;
        const Qt::ToolBarAreas allowed = m_toolBar->allowedAreas();
        const std::pair<Qt::ToolBarArea, int> edges[] = {
            {Qt::TopToolBarArea, pos.y() - client.top()},
            {Qt::BottomToolBarArea, client.bottom() - pos.y()},
            {Qt::LeftToolBarArea, pos.x() - client.left()},
            {Qt::RightToolBarArea, client.right() - pos.x()},
        };
        for (const auto& [area, distance] : edges) {
            if ((allowed & area) != 0 && distance <= kDockReach) {
                DockAt(area);
                return;
            }
        }
    }

    QToolBar* m_toolBar;
    QPointer<QMainWindow> m_mainWindow;
    QWidget* m_window = nullptr;
    Qt::ToolBarArea m_dockArea = Qt::TopToolBarArea;
    std::optional<QPoint> m_floatPlace;
    // The width the bar was last wrapped at while floating, 0 for one row.
    int m_wrapWidth = 0;
    Qt::Edges m_resizing;
    QPoint m_resizeFrom;
    QRect m_resizeStart;
};

// The class has no Q_OBJECT macro, so qobject_cast is not available and dynamic_cast picks it out.
FloatingFrame* FrameOf(const QToolBar* toolBar)
{
    if (toolBar == nullptr)
        return nullptr;
    for (QObject* child : toolBar->children()) {
        if (auto* frame = dynamic_cast<FloatingFrame*>(child))
            return frame;
    }
    return nullptr;
}

}  // namespace

void bars::InstallFloatingFrame(QToolBar* toolBar)
{
    auto* mainWindow = toolBar != nullptr ? qobject_cast<QMainWindow*>(toolBar->parentWidget()) : nullptr;
    if (mainWindow != nullptr && FrameOf(toolBar) == nullptr)
        new FloatingFrame(toolBar, mainWindow);
}

bool bars::IsToolBarFloating(const QToolBar* toolBar)
{
    if (const FloatingFrame* frame = FrameOf(toolBar); frame != nullptr && frame->IsFloating())
        return true;
    return toolBar != nullptr && toolBar->isFloating();
}

void bars::FloatToolBar(QToolBar* toolBar)
{
    if (FloatingFrame* frame = FrameOf(toolBar))
        frame->Float();
}

void bars::DockToolBarBack(QToolBar* toolBar)
{
    if (FloatingFrame* frame = FrameOf(toolBar))
        frame->DockBack();
}
