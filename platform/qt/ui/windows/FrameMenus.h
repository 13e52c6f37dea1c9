// The frame's menu bar, accelerators and icon, built from the resources (private).
#pragma once

#include <string>
#include <vector>

#include "ActionCmdUI.h"
#include "ResourceModule.h"

class CFrameWnd;
class QMainWindow;

// Object names by which the frame (and tests) find what was built; kCommandIdProperty holds
// each item's command.
inline constexpr const char* kRecentFilePlaceholderName = "RecentFilePlaceholder";
inline constexpr const char* kRecentFileEntryName = "RecentFileEntry";

namespace menus {

// Menu items and the menu-bar command items send their command through the frame's route;
// each drop-down brings its items' states up to date just before it opens.
void BuildMenuBar(CFrameWnd* pFrame, QMainWindow* pWindow, const MenuResource& menu);
// Each accelerator sends its command through the route; a command nobody handles does nothing.
void BuildAccelerators(CFrameWnd* pFrame, QMainWindow* pWindow, const AcceleratorTableResource& table);
// Shows "&1 name" ... in place of the placeholder, or the greyed placeholder for an empty list.
void RebuildRecentFileItems(CFrameWnd* pFrame, QMainWindow* pWindow, const std::vector<std::string>& files);
// The icon from an ICO file image, with every size it holds.
void SetWindowIcon(QMainWindow* pWindow, const BinaryResource& icon);

}  // namespace menus
