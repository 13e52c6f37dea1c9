/*
 * Turns control-bar alignment bits into Qt tool-bar areas and applies them to tool bars. The edges
 * a frame offers are kept as a dynamic property on its QMainWindow, where ApplyBarDocking reads
 * them. A bar applied before SetFrameDockStyle has run gets no area, and has to be applied again
 * afterwards.
 */
#include "BarDocking.h"

#include <QMainWindow>
#include <QToolBar>
#include <QVariant>

#include "ControlBarStyles.h"

namespace {

const char* const kDockStyleProperty = "afxDockStyle";

}  // namespace

Qt::ToolBarAreas ToolBarAreasOf(DWORD dwAlignStyle)
{
    Qt::ToolBarAreas areas = Qt::NoToolBarArea;
    if ((dwAlignStyle & CBRS_ALIGN_TOP) != 0)
        areas |= Qt::TopToolBarArea;
    if ((dwAlignStyle & CBRS_ALIGN_BOTTOM) != 0)
        areas |= Qt::BottomToolBarArea;
    if ((dwAlignStyle & CBRS_ALIGN_LEFT) != 0)
        areas |= Qt::LeftToolBarArea;
    if ((dwAlignStyle & CBRS_ALIGN_RIGHT) != 0)
        areas |= Qt::RightToolBarArea;
    return areas;
}

Qt::ToolBarArea PreferredToolBarArea(DWORD dwAlignStyle)
{
    if ((dwAlignStyle & CBRS_ALIGN_TOP) != 0)
        return Qt::TopToolBarArea;
    if ((dwAlignStyle & CBRS_ALIGN_BOTTOM) != 0)
        return Qt::BottomToolBarArea;
    if ((dwAlignStyle & CBRS_ALIGN_LEFT) != 0)
        return Qt::LeftToolBarArea;
    if ((dwAlignStyle & CBRS_ALIGN_RIGHT) != 0)
        return Qt::RightToolBarArea;
    return Qt::TopToolBarArea;
}

DWORD FrameDockStyle(const QMainWindow* mainWindow)
{
    const QVariant style = mainWindow != nullptr ? mainWindow->property(kDockStyleProperty) : QVariant();
    return style.isValid() ? style.toUInt() : 0;
}

void SetFrameDockStyle(QMainWindow* mainWindow, DWORD dwDockStyle)
{
    mainWindow->setProperty(kDockStyleProperty, static_cast<uint>(dwDockStyle));
}

void ApplyBarDocking(QToolBar* toolBar, DWORD dwBarDockStyle)
{
    if (toolBar == nullptr)
        return;
    const DWORD barStyle = dwBarDockStyle;
    // A parent that is not a QMainWindow casts to null, which reads as a frame offering no edges.
    const DWORD frameStyle = FrameDockStyle(qobject_cast<QMainWindow*>(toolBar->parentWidget()));
    // A bar that may dock can always be dragged off by its gripper to float.
    toolBar->setMovable(barStyle != 0);
    toolBar->setFloatable(barStyle != 0);
    // Only edges named on both sides remain: a bar for top and bottom in a frame offering top and
    // left may dock at the top alone.
    toolBar->setAllowedAreas(ToolBarAreasOf(barStyle & frameStyle));
}
