// Menu 128: three pop-ups, the coefficients command straight on the bar, then Help.
#include "ResourceTables.h"

#include "AfxRes.h"
#include "resource.h"

namespace {

constexpr MenuItemResource Command(UINT id, std::string_view text, bool grayed = false)
{
    return {MenuItemKind::Command, id, text, grayed, nullptr, 0};
}

constexpr MenuItemResource Separator()
{
    return {MenuItemKind::Separator, 0, {}, false, nullptr, 0};
}

template <std::size_t N>
constexpr MenuItemResource Popup(std::string_view text, const MenuItemResource (&items)[N])
{
    return {MenuItemKind::Popup, 0, text, false, items, N};
}

constexpr MenuItemResource kFileMenu[] = {
    Command(ID_FILE_NEW, "&New\tCtrl+N"),
    Command(ID_FILE_OPEN, "&Open...\tCtrl+O"),
    Command(ID_FILE_SAVE, "&Save\tCtrl+S"),
    Command(ID_FILE_SAVE_AS, "Save &As..."),
    Separator(),
    Command(ID_FILE_PRINT, "&Print...\tCtrl+P"),
    Command(ID_FILE_PRINT_PREVIEW, "Print Pre&view"),
    Command(ID_FILE_PRINT_SETUP, "P&rint Setup..."),
    Separator(),
    // The framework puts the recent-file list here and keeps this text greyed while the list is empty.
    Command(ID_FILE_MRU_FILE1, "Recent File", true),
    Separator(),
    Command(ID_APP_EXIT, "E&xit"),
};

constexpr MenuItemResource kEditMenu[] = {
    Command(ID_EDIT_UNDO, "&Undo\tCtrl+Z"),   Separator(),
    Command(ID_EDIT_CUT, "Cu&t\tCtrl+X"),     Command(ID_EDIT_COPY, "&Copy\tCtrl+C"),
    Command(ID_EDIT_PASTE, "&Paste\tCtrl+V"),
};

constexpr MenuItemResource kViewMenu[] = {
    Command(ID_VIEW_TOOLBAR, "&Toolbar"),
    Command(ID_VIEW_STATUS_BAR, "&Status Bar"),
};

constexpr MenuItemResource kHelpMenu[] = {
    Command(ID_APP_ABOUT, "&About Sinelog..."),
};

constexpr MenuItemResource kMainBar[] = {
    Popup("&File", kFileMenu),
    Popup("&Edit", kEditMenu),
    Popup("&View", kViewMenu),
    // A command on the bar itself: Alt+W sends it at once, no drop-down opens; plain "l" on purpose.
    Command(ID_WSP, "&Wspólczynniki"),
    Popup("&Help", kHelpMenu),
};

constexpr MenuResource kMenus[] = {
    {IDR_MAINFRAME, LANG_ENGLISH_US, kMainBar},
};

}  // namespace

std::span<const MenuResource> SinelogMenus()
{
    return kMenus;
}
