// How control-bar styles become tool-bar areas of the frame's QMainWindow (private to the framework).
#pragma once

#include <Qt>

#include "AfxTypes.h"

class QMainWindow;
class QToolBar;

Qt::ToolBarAreas ToolBarAreasOf(DWORD dwAlignStyle);
// The edge a bar docks at when no dock bar is named: top, bottom, left, right in that order of preference.
Qt::ToolBarArea PreferredToolBarArea(DWORD dwAlignStyle);
// The edges the frame offers (CFrameWnd::EnableDocking), 0 before it offers any.
DWORD FrameDockStyle(const QMainWindow* mainWindow);
void SetFrameDockStyle(QMainWindow* mainWindow, DWORD dwDockStyle);
// Makes a bar's tool bar draggable and dockable at the edges both the bar (dwBarDockStyle) and
// its frame allow.
void ApplyBarDocking(QToolBar* toolBar, DWORD dwBarDockStyle);
