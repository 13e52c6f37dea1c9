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

#include <functional>
#include <optional>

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
        m_toolBar->setVisible(visible);
        m_window->adjustSize();
        m_window->move(place);
        m_window->setVisible(visible);
    }

    void DockAt(Qt::ToolBarArea area)
    {
        if (m_mainWindow == nullptr)
            return;
        const bool visible = !m_toolBar->isHidden();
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
        QObject::connect(m_window, &QObject::destroyed, this, [this] { m_window = nullptr; });
    }

    bool OnGripperOrEmpty(QPoint pos) const
    {
        const QWidget* child = m_toolBar->childAt(pos);
        return child == nullptr || qobject_cast<const QToolButton*>(child) == nullptr ||
               child->objectName() == QLatin1String("qt_toolbar_ext_button");
    }

    void RememberDockArea()
    {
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
};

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

void AfxInstallFloatingFrame(QToolBar* toolBar)
{
    auto* mainWindow = toolBar != nullptr ? qobject_cast<QMainWindow*>(toolBar->parentWidget()) : nullptr;
    if (mainWindow != nullptr && FrameOf(toolBar) == nullptr)
        new FloatingFrame(toolBar, mainWindow);
}

bool AfxIsToolBarFloating(const QToolBar* toolBar)
{
    if (const FloatingFrame* frame = FrameOf(toolBar); frame != nullptr && frame->IsFloating())
        return true;
    return toolBar != nullptr && toolBar->isFloating();
}

void AfxFloatToolBar(QToolBar* toolBar)
{
    if (FloatingFrame* frame = FrameOf(toolBar))
        frame->Float();
}

void AfxDockToolBarBack(QToolBar* toolBar)
{
    if (FloatingFrame* frame = FrameOf(toolBar))
        frame->DockBack();
}
