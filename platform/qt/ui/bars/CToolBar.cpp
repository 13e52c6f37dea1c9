/*
 * Builds a tool bar as a Qt widget in the frame's main window, then fills it from two resources
 * that share one ID: a record of command IDs and a bitmap strip cut into button images. CreateEx
 * has to succeed before LoadToolBar, which works on the widget attached there. A click travels
 * from the button's action to the frame as a command ID, and OnUpdateCmdUI passes the same actions
 * to the update code with the frame as target.
 */
#include "CToolBar.h"

#include <QAction>
#include <QImage>
#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>

#include "CFrameWnd.h"
#include "CreationSeam.h"
#include "QtString.h"
#include "ResourceLookup.h"
#include "ToolBarRecord.h"
#include "ActionCmdUI.h"
#include "BarDocking.h"
#include "FloatingBarFrame.h"
#include "ToolBarImages.h"
#include "WrappingToolBar.h"
#include "WidgetOf.h"

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

CToolBar::CToolBar() = default;

CToolBar::~CToolBar() = default;

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    if (creation::Fails(CreationStep::ToolBarCreateEx) || !SetUpBar(pParentWnd, dwStyle, nID))
        return FALSE;
    // Kept for LoadToolBar, which reads TBSTYLE_FLAT from it when it makes the buttons.
    m_dwCtrlStyle = dwCtrlStyle;
    QMainWindow* mainWindow = native::MainWindowOf(GetDockingFrame());
    auto* toolBar = new WrappingToolBar(mainWindow);
    // The main window's saved layout refers to bars by name.
    toolBar->setObjectName(QStringLiteral("AfxToolBar%1").arg(nID));
    toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolBar->setContentsMargins(rcBorders.left, rcBorders.top, rcBorders.right, rcBorders.bottom);
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    mainWindow->addToolBar(PreferredToolBarArea(dwStyle), toolBar);
    // Needs the main window as the bar's parent, for that is where the floating frame finds it;
    // with another parent it installs nothing.
    bars::InstallFloatingFrame(toolBar);
    native::AttachWidget(this, toolBar);
    // Qt's button for the buttons that do not fit; the gripper is drawn, and so never read out.
    if (auto* more = toolBar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(QStringLiteral("More buttons"));
    toolBar->setVisible((dwStyle & WS_VISIBLE) != 0);
    return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT nIDResource)
{
    auto* toolBar = qobject_cast<QToolBar*>(native::WidgetOf(this));
    if (creation::Fails(CreationStep::LoadToolBar) || toolBar == nullptr)
        return FALSE;
    const BinaryResource* recordResource = AfxFindToolbar(nIDResource);
    const BinaryResource* bitmapResource = AfxFindBitmap(nIDResource);
    if (recordResource == nullptr || bitmapResource == nullptr)
        return FALSE;
    const std::optional<ToolBarRecord> record = ParseToolBarRecord(recordResource->bytes);
    if (!record)
        return FALSE;
    const QImage strip = bars::ImageFromBmp(bitmapResource->bytes);
    const QList<QPixmap> images =
        bars::CutImageStrip(strip, record->imageWidth, record->imageHeight, record->ButtonCount());
    // The last check that can fail. All of them come before clear(), so a failed load leaves the
    // earlier buttons in place.
    if (images.size() != record->ButtonCount())
        return FALSE;

    // Buttons of an earlier load go with their actions.
    const QList<QAction*> previous = toolBar->actions();
    // clear() takes the actions off the bar without deleting them, hence the list copied first.
    // deleteLater lets an action whose own click led here finish its signal.
    toolBar->clear();
    for (QAction* action : previous)
        action->deleteLater();
    toolBar->setIconSize(QSize(record->imageWidth, record->imageHeight));
    CFrameWnd* pFrame = GetDockingFrame();
    const DWORD barStyle = GetBarStyle();
    // Counts images apart from items, because separators have none: items 101, 0, 102 use images 0
    // and 1.
    int nImage = 0;
    for (UINT nID : record->items) {
        if (nID == 0) {
            toolBar->addSeparator();
            continue;
        }
        const std::string_view prompt = AfxFindString(nID).value_or(std::string_view());
        const QString tip = (barStyle & CBRS_TOOLTIPS) != 0 ? utf8::ToQString(AfxPromptToolTip(prompt)) : QString();
        // The action's text doubles as its tool tip, so a command without one gets none.
        auto* action = new QAction(QIcon(images[nImage++]), tip, toolBar);
        action->setToolTip(tip);
        action->setStatusTip((barStyle & CBRS_FLYBY) != 0 ? utf8::ToQString(AfxPromptStatusText(prompt)) : QString());
        action->setProperty(kCommandIdProperty, nID);
        // With the bar as context object, the connection ends when the bar is destroyed.
        QObject::connect(action, &QAction::triggered, toolBar, [pFrame, nID] {
            if (pFrame != nullptr)
                pFrame->RouteCommand(nID);
        });
        toolBar->addAction(action);
        // The bar makes the button inside addAction, so it can be looked up only after that call.
        if (auto* button = qobject_cast<QToolButton*>(toolBar->widgetForAction(action))) {
            button->setAutoRaise((m_dwCtrlStyle & TBSTYLE_FLAT) != 0);
            // A reader names a button by its tool tip, or by its prompt where it has none.
            const QString statusText = utf8::ToQString(AfxPromptStatusText(prompt));
            button->setAccessibleName(tip.isEmpty() ? statusText : tip);
            button->setAccessibleDescription(statusText);
        }
    }
    // Separators stay in the list as zeros and take up a position: in 101, 0, 102 the command 102
    // has index 2.
    m_items = record->items;
    OnUpdateCmdUI(pFrame, TRUE);
    return TRUE;
}

// An index out of range gives 0, the same value as a separator.
UINT CToolBar::GetItemID(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return 0;
    return m_items[static_cast<std::size_t>(nIndex)];
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL)
{
    auto* toolBar = qobject_cast<QToolBar*>(native::WidgetOf(this));
    if (toolBar == nullptr || pTarget == nullptr)
        return;
    commands::UpdateActions(pTarget, toolBar->actions());
}
