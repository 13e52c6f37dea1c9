// The frame's menu bar, accelerators and icon, built from the resources (private).
#pragma once

#include <string>
#include <vector>

#include "ResourceModule.h"

class CFrameWnd;
class QMainWindow;
class QMenu;

// Object names and properties by which the frame (and tests) find what was built.
inline constexpr const char* kCommandIdProperty = "afxCommandId";
inline constexpr const char* kRecentFilePlaceholderName = "RecentFilePlaceholder";
inline constexpr const char* kRecentFileEntryName = "RecentFileEntry";

// Menu items and the menu-bar command items send their command through the frame's route;
// each drop-down brings its items' states up to date just before it opens.
void AfxBuildMenuBar(CFrameWnd* pFrame, QMainWindow* pWindow, const MenuResource& menu);
// Each accelerator sends its command through the route; a command nobody handles does nothing.
void AfxBuildAccelerators(CFrameWnd* pFrame, QMainWindow* pWindow, const AcceleratorTableResource& table);
// Shows "&1 name" ... in place of the placeholder, or the greyed placeholder for an empty list.
void AfxRebuildRecentFileItems(CFrameWnd* pFrame, QMainWindow* pWindow, const std::vector<std::string>& files);
// Brings the states of pMenu's command items up to date through the frame's route.
void AfxUpdateMenuItems(CFrameWnd* pFrame, QMenu* pMenu);
// The same for the command items placed directly on the menu bar.
void AfxUpdateMenuBarItems(CFrameWnd* pFrame, QMainWindow* pWindow);
// The icon from an ICO file image, with every size it holds.
void AfxSetWindowIcon(QMainWindow* pWindow, const BinaryResource& icon);
