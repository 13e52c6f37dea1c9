// The small tool window a floating tool bar sits in: a thin caption with the bar's text and a
// close box, and for a bar of dynamic size a border that resizes it (private to the framework).
#pragma once

class QToolBar;

namespace bars {

// Gives the bar its floating frame and its double clicks: on the caption of the floating bar
// to dock it back at the edge where it was last docked, on the gripper or the empty part of
// the docked bar to float it at its last floating place. The floating bar never takes the
// focus from the main window, and its close box hides it as View > Toolbar does.
void InstallFloatingFrame(QToolBar* toolBar);

// Whether the bar floats, in its floating window or (while it is dragged) on its own.
bool IsToolBarFloating(const QToolBar* toolBar);
// Floats the bar at its last floating place (beside the main window's top left at first).
void FloatToolBar(QToolBar* toolBar);
// Docks the bar at the edge where it was last docked.
void DockToolBarBack(QToolBar* toolBar);

}  // namespace bars
