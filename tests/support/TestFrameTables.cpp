// The test frame's menu, accelerators, strings and tool-bar record, worded apart from the program's
// so a test sees that each text comes from the table it names.
#include "TestTables.h"

#include <array>
#include <cstdint>

#include "AfxRes.h"
#include "TestResources.h"

using namespace testres;

namespace {

// The ampersand marks the access key and the tab sets off the shortcut's text. That text binds no
// key by itself: the working keys are in kKeys, so a change to one needs the same change in the
// other.
constexpr MenuItemResource kSheetMenu[] = {
    MenuCommand(ID_FILE_NEW, "&New sheet\tCtrl+N"),
    MenuCommand(ID_FILE_OPEN, "&Open sheet...\tCtrl+O"),
    MenuCommand(ID_FILE_SAVE, "&Save sheet\tCtrl+S"),
    MenuCommand(ID_FILE_SAVE_AS, "Save sheet &as..."),
    MenuSeparator(),
    MenuCommand(ID_FILE_PRINT, "&Print sheet...\tCtrl+P"),
    MenuCommand(ID_FILE_PRINT_PREVIEW, "Pre&view"),
    MenuCommand(ID_FILE_PRINT_SETUP, "Printer se&tup..."),
    MenuSeparator(),
    MenuCommand(ID_FILE_MRU_FILE1, "No recent sheets", true),
    MenuSeparator(),
    MenuCommand(ID_APP_EXIT, "&Quit"),
};

// Undo, cut, copy and paste each have a second key in kKeys, such as Alt+Backspace for undo, which
// the texts here leave out.
constexpr MenuItemResource kEditMenu[] = {
    MenuCommand(ID_EDIT_UNDO, "&Undo\tCtrl+Z"),   MenuSeparator(),
    MenuCommand(ID_EDIT_CUT, "Cu&t\tCtrl+X"),     MenuCommand(ID_EDIT_COPY, "&Copy\tCtrl+C"),
    MenuCommand(ID_EDIT_PASTE, "&Paste\tCtrl+V"),
};

constexpr MenuItemResource kViewMenu[] = {
    MenuCommand(ID_VIEW_TOOLBAR, "&Tool bar"),
    MenuCommand(ID_VIEW_STATUS_BAR, "&Status line"),
};

constexpr MenuItemResource kHelpMenu[] = {
    MenuCommand(ID_APP_ABOUT, "&About the testbed..."),
};

// Go sits between the pop-ups at index 3 as a plain command, so the bar also has an item that
// opens no drop-down. The pop-ups refer to the arrays above, which must therefore be declared
// first.
constexpr MenuItemResource kBar[] = {
    MenuPopup("&Sheet", kSheetMenu), MenuPopup("&Edit", kEditMenu), MenuPopup("&View", kViewMenu),
    MenuCommand(ID_TEST_GO, "&Go"),  MenuPopup("&Help", kHelpMenu),
};

constexpr MenuResource kMenus[] = {
    {IDR_TESTFRAME, LANG_ENGLISH_US, kBar},
};

// FVIRTKEY makes the key code a virtual key instead of a character, and the modifier flags count
// only with it. Letters then have to be upper case, as 'N' is also the virtual key code of the N
// key.
constexpr BYTE kCtrl = FVIRTKEY | FCONTROL;
constexpr BYTE kShift = FVIRTKEY | FSHIFT;
constexpr BYTE kAlt = FVIRTKEY | FALT;

// Every kind of key name: letters with Ctrl, Backspace, Delete and Insert with a modifier, F6 bare and shifted.
constexpr AcceleratorResource kKeys[] = {
    {kCtrl, 'N', ID_FILE_NEW},        {kCtrl, 'O', ID_FILE_OPEN},       {kCtrl, 'S', ID_FILE_SAVE},
    {kCtrl, 'P', ID_FILE_PRINT},      {kCtrl, 'Z', ID_EDIT_UNDO},       {kCtrl, 'X', ID_EDIT_CUT},
    {kCtrl, 'C', ID_EDIT_COPY},       {kCtrl, 'V', ID_EDIT_PASTE},      {kAlt, VK_BACK, ID_EDIT_UNDO},
    {kShift, VK_DELETE, ID_EDIT_CUT}, {kCtrl, VK_INSERT, ID_EDIT_COPY}, {kShift, VK_INSERT, ID_EDIT_PASTE},
    {FVIRTKEY, VK_F6, ID_NEXT_PANE},  {kShift, VK_F6, ID_PREV_PANE},
};

constexpr AcceleratorTableResource kAccelerators[] = {
    {IDR_TESTFRAME, LANG_ENGLISH_US, kKeys},
};

// Shared by all the recent-file ids, the fifteen written as offsets and ID_FILE_MRU_LAST, so each
// of them has a prompt of its own to look up.
constexpr std::string_view kRecentPrompt = "Open this sheet again";

// In a command's string the part before the line feed is the status line prompt and the part after
// it the tool tip. The frame's own string is the document string: seven fields told apart by
// position, so its empty ones must keep their line feeds. Here the window title is "Testbed", the
// document name is empty and the new-file name is "Sheet".
constexpr StringResource kStrings[] = {
    {IDR_TESTFRAME, "Testbed\n\nSheet\n\n\nTestbed.Sheet\nTest Sheet"},
    {ID_TEST_GO, "Run the test command"},
    {AFX_IDS_APP_TITLE, "Testbed"},
    {AFX_IDS_IDLEMESSAGE, "Idle"},
    {ID_FILE_NEW, "Start a new sheet\nNew sheet"},
    {ID_FILE_OPEN, "Open a sheet\nOpen sheet"},
    {ID_FILE_SAVE, "Keep the sheet\nKeep"},
    {ID_FILE_SAVE_AS, "Keep the sheet under a new name\nKeep as"},
    {ID_FILE_PRINT_SETUP, "Choose a printer\nPrinter"},
    {ID_FILE_PRINT, "Print the sheet\nPrint sheet"},
    {ID_FILE_PRINT_PREVIEW, "Show the printed pages\nPreview"},
    {ID_FILE_MRU_FIRST + 0, kRecentPrompt},
    {ID_FILE_MRU_FIRST + 1, kRecentPrompt},
    {ID_FILE_MRU_FIRST + 2, kRecentPrompt},
    {ID_FILE_MRU_FIRST + 3, kRecentPrompt},
    {ID_FILE_MRU_FIRST + 4, kRecentPrompt},
    {ID_FILE_MRU_FIRST + 5, kRecentPrompt},
    {ID_FILE_MRU_FIRST + 6, kRecentPrompt},
    {ID_FILE_MRU_FIRST + 7, kRecentPrompt},
    {ID_FILE_MRU_FIRST + 8, kRecentPrompt},
    {ID_FILE_MRU_FIRST + 9, kRecentPrompt},
    {ID_FILE_MRU_FIRST + 10, kRecentPrompt},
    {ID_FILE_MRU_FIRST + 11, kRecentPrompt},
    {ID_FILE_MRU_FIRST + 12, kRecentPrompt},
    {ID_FILE_MRU_FIRST + 13, kRecentPrompt},
    {ID_FILE_MRU_FIRST + 14, kRecentPrompt},
    {ID_FILE_MRU_LAST, kRecentPrompt},
    {ID_EDIT_COPY, "Copy the marked cells\nCopy cells"},
    {ID_EDIT_CUT, "Cut the marked cells\nCut cells"},
    {ID_EDIT_PASTE, "Paste cells\nPaste cells"},
    {ID_EDIT_UNDO, "Take the last step back\nUndo"},
    {ID_APP_ABOUT, "Show the test box\nTest box"},
    {ID_APP_EXIT, "Leave the testbed\nQuit"},
    {ID_NEXT_PANE, "Go to the next pane\nNext"},
    {ID_PREV_PANE, "Go to the previous pane\nPrevious"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
    {ID_VIEW_TOOLBAR, "Show or hide the tool bar\nTool bar"},
    {ID_VIEW_STATUS_BAR, "Show or hide the status line\nStatus line"},
    {AFX_IDS_PREVIEW_CLOSE, "Leave the page preview\nBack to the sheet"},
};

// Ten items, seven buttons; the Go button's image is the sixth.
constexpr WORD kToolbarWords[] = {
    1,   // format version
    16,  // button image width
    15,  // button image height
    10,  // items
    ID_FILE_NEW, ID_FILE_SAVE, ID_SEPARATOR, ID_EDIT_CUT, ID_EDIT_PASTE, ID_SEPARATOR, ID_FILE_PRINT, ID_SEPARATOR,
    ID_TEST_GO,  ID_APP_ABOUT,
};

// Taken from the array, so it follows added items: four header words and ten items make 14 words,
// or 28 bytes. The item count inside the record is written by hand and must be changed along with
// the list.
constexpr std::size_t kWordCount = sizeof kToolbarWords / sizeof kToolbarWords[0];

// Turns the words into the bytes of a tool-bar record, low byte first whatever the host's own byte
// order. Word i lands in bytes 2i and 2i + 1: ID_TEST_GO, 32800 or 0x8020, becomes 0x20, 0x80.
constexpr std::array<std::uint8_t, 2 * kWordCount> LittleEndian()
{
    std::array<std::uint8_t, 2 * kWordCount> bytes{};
    for (std::size_t i = 0; i < kWordCount; ++i) {
        bytes[2 * i] = static_cast<std::uint8_t>(kToolbarWords[i] & 0xFFu);
        bytes[2 * i + 1] = static_cast<std::uint8_t>(kToolbarWords[i] >> 8);
    }
    return bytes;
}

// Worked out at compile time, so the record is complete before any static initialiser runs.
constexpr std::array<std::uint8_t, 2 * kWordCount> kToolbarRecord = LittleEndian();

// Holds only the layout; the button images are a bitmap under the same id in the module's bitmap
// table.
constexpr BinaryResource kToolbars[] = {
    {IDR_TESTFRAME, LANG_ENGLISH_US, kToolbarRecord},
};

}  // namespace

// The span views an array of static storage, so it stays valid for the whole run and the caller
// owns nothing. The same goes for the functions below.
std::span<const MenuResource> TestMenus()
{
    return kMenus;
}

std::span<const AcceleratorTableResource> TestAccelerators()
{
    return kAccelerators;
}

// The entries carry no language of their own; AfxGetResourceModule names it once for the whole
// table.
std::span<const StringResource> TestStrings()
{
    return kStrings;
}

std::span<const BinaryResource> TestToolbars()
{
    return kToolbars;
}
