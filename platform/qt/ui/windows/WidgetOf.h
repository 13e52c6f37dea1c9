// Bridges between the framework's windows and their Qt widgets (private to the framework).
#pragma once

class CFrameWnd;
class CWnd;
class QMainWindow;
class QWidget;

namespace native {

// The widget of pWnd, or nullptr when it has none.
QWidget* WidgetOf(const CWnd* pWnd);
QMainWindow* MainWindowOf(const CFrameWnd* pFrame);

// pWnd destroys the widget it had and takes pWidget as its native window, deleting it with
// pWnd unless Qt deleted it first, with its parent.
void AttachWidget(CWnd* pWnd, QWidget* pWidget);
// The window whose widget is pWidget, or nullptr.
CWnd* WndOfWidget(const QWidget* pWidget);
// The top-level widget of the application's main window, the owner of its dialogs; nullptr
// without one.
QWidget* MainWidget();

}  // namespace native
