// Menu 128: three pop-ups, the coefficients command straight on the bar, then Help.
#include "ResourceTables.h"

#include "AfxRes.h"
#include "resource.h"

namespace {

constexpr MenuItemResource kFileMenu[] = {
    MenuCommand(ID_FILE_NEW, "&New\tCtrl+N"),
    MenuCommand(ID_FILE_OPEN, "&Open...\tCtrl+O"),
    MenuCommand(ID_FILE_SAVE, "&Save\tCtrl+S"),
    MenuCommand(ID_FILE_SAVE_AS, "Save &As..."),
    MenuSeparator(),
    MenuCommand(ID_FILE_PRINT, "&Print...\tCtrl+P"),
    MenuCommand(ID_FILE_PRINT_PREVIEW, "Print Pre&view"),
    MenuCommand(ID_FILE_PRINT_SETUP, "P&rint Setup..."),
    MenuSeparator(),
    // The framework puts the recent-file list here and keeps this text greyed while the list is empty.
    MenuCommand(ID_FILE_MRU_FILE1, "Recent File", true),
    MenuSeparator(),
    MenuCommand(ID_APP_EXIT, "E&xit"),
};

constexpr MenuItemResource kEditMenu[] = {
    MenuCommand(ID_EDIT_UNDO, "&Undo\tCtrl+Z"),   MenuSeparator(),
    MenuCommand(ID_EDIT_CUT, "Cu&t\tCtrl+X"),     MenuCommand(ID_EDIT_COPY, "&Copy\tCtrl+C"),
    MenuCommand(ID_EDIT_PASTE, "&Paste\tCtrl+V"),
};

constexpr MenuItemResource kViewMenu[] = {
    MenuCommand(ID_VIEW_TOOLBAR, "&Toolbar"),
    MenuCommand(ID_VIEW_STATUS_BAR, "&Status Bar"),
};

constexpr MenuItemResource kHelpMenu[] = {
    MenuCommand(ID_APP_ABOUT, "&About Sinelog..."),
};

constexpr MenuItemResource kMainBar[] = {
    MenuPopup("&File", kFileMenu),
    MenuPopup("&Edit", kEditMenu),
    MenuPopup("&View", kViewMenu),
    // A command on the bar itself: Alt+W sends it at once, no drop-down opens; plain "l" on purpose.
    MenuCommand(ID_WSP, "&Wspólczynniki"),
    MenuPopup("&Help", kHelpMenu),
};

constexpr MenuResource kMenus[] = {
    {IDR_MAINFRAME, LANG_ENGLISH_US, kMainBar},
};

}  // namespace

std::span<const MenuResource> SinelogMenus()
{
    return kMenus;
}
