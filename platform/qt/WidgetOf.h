// Bridges between the framework's windows and their Qt widgets (private to the framework).
#pragma once

class CFrameWnd;
class CWnd;
class QMainWindow;
class QWidget;

// The widget of pWnd, or nullptr when it has none.
QWidget* AfxWidgetOf(const CWnd* pWnd);
QMainWindow* AfxMainWindowOf(const CFrameWnd* pFrame);

// pWnd takes pWidget as its native window and deletes it when pWnd is destroyed (unless Qt
// deleted it first, with its parent). A widget already attached is destroyed first.
void AfxAttachWidget(CWnd* pWnd, QWidget* pWidget);
// The window whose widget is pWidget, or nullptr.
CWnd* AfxWndOfWidget(const QWidget* pWidget);
