// The string table, in rising id order: the program's own strings and the framework's prompts.
#include "ResourceTables.h"

#include "AfxRes.h"
#include "resource.h"

namespace {

// The sixteen recent-file commands share one prompt.
constexpr std::string_view kRecentFilePrompt = "Open this document";

// In MFC's convention a prompt and its tool tip share one string, split at "\n": "Open an existing
// document\nOpen" gives the status bar the first part and the tool bar button the second. The
// first entry is different: it holds seven document fields told apart by position alone. All six
// "\n" must stay, because the empty fields between them keep "Sinelog.Document" in sixth place and
// "Sinel Document" in seventh. A new string belongs where its id falls, not beside related
// commands, which is why Copy stands before Cut here.
constexpr StringResource kStrings[] = {
    {IDR_MAINFRAME, "Sinelog\n\nSinel\n\n\nSinelog.Document\nSinel Document"},
    // No "\n": the coefficients button has a prompt but no tool tip; plain "l" on purpose.
    {ID_WSP, "Zadawanie wspólczynników przebiegu"},
    {AFX_IDS_APP_TITLE, "Sinelog"},
    {AFX_IDS_IDLEMESSAGE, "Ready"},
    {ID_FILE_NEW, "Create a new document\nNew"},
    {ID_FILE_OPEN, "Open an existing document\nOpen"},
    {ID_FILE_CLOSE, "Close the active document\nClose"},
    {ID_FILE_SAVE, "Save the active document\nSave"},
    {ID_FILE_SAVE_AS, "Save the active document with a new name\nSave As"},
    {ID_FILE_PAGE_SETUP, "Change the printing options\nPage Setup"},
    {ID_FILE_PRINT_SETUP, "Change the printer and printing options\nPrint Setup"},
    {ID_FILE_PRINT, "Print the active document\nPrint"},
    {ID_FILE_PRINT_PREVIEW, "Display full pages\nPrint Preview"},
    {ID_FILE_MRU_FIRST + 0, kRecentFilePrompt},
    {ID_FILE_MRU_FIRST + 1, kRecentFilePrompt},
    {ID_FILE_MRU_FIRST + 2, kRecentFilePrompt},
    {ID_FILE_MRU_FIRST + 3, kRecentFilePrompt},
    {ID_FILE_MRU_FIRST + 4, kRecentFilePrompt},
    {ID_FILE_MRU_FIRST + 5, kRecentFilePrompt},
    {ID_FILE_MRU_FIRST + 6, kRecentFilePrompt},
    {ID_FILE_MRU_FIRST + 7, kRecentFilePrompt},
    {ID_FILE_MRU_FIRST + 8, kRecentFilePrompt},
    {ID_FILE_MRU_FIRST + 9, kRecentFilePrompt},
    {ID_FILE_MRU_FIRST + 10, kRecentFilePrompt},
    {ID_FILE_MRU_FIRST + 11, kRecentFilePrompt},
    {ID_FILE_MRU_FIRST + 12, kRecentFilePrompt},
    {ID_FILE_MRU_FIRST + 13, kRecentFilePrompt},
    {ID_FILE_MRU_FIRST + 14, kRecentFilePrompt},
    {ID_FILE_MRU_LAST, kRecentFilePrompt},
    {ID_EDIT_CLEAR, "Erase the selection\nErase"},
    {ID_EDIT_CLEAR_ALL, "Erase everything\nErase All"},
    {ID_EDIT_COPY, "Copy the selection and put it on the Clipboard\nCopy"},
    {ID_EDIT_CUT, "Cut the selection and put it on the Clipboard\nCut"},
    {ID_EDIT_FIND, "Find the specified text\nFind"},
    {ID_EDIT_PASTE, "Insert Clipboard contents\nPaste"},
    {ID_EDIT_REPEAT, "Repeat the last action\nRepeat"},
    {ID_EDIT_REPLACE, "Replace specific text with different text\nReplace"},
    {ID_EDIT_SELECT_ALL, "Select the entire document\nSelect All"},
    {ID_EDIT_UNDO, "Undo the last action\nUndo"},
    {ID_EDIT_REDO, "Redo the previously undone action\nRedo"},
    {ID_WINDOW_SPLIT, "Split the active window into panes\nSplit"},
    {ID_APP_ABOUT, "Display program information, version number and copyright\nAbout"},
    {ID_APP_EXIT, "Quit the application; prompts to save documents\nExit"},
    {ID_NEXT_PANE, "Switch to the next window pane\nNext Pane"},
    {ID_PREV_PANE, "Switch back to the previous window pane\nPrevious Pane"},
    {ID_INDICATOR_EXT, "EXT"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
    {ID_INDICATOR_OVR, "OVR"},
    {ID_INDICATOR_REC, "REC"},
    {ID_VIEW_TOOLBAR, "Show or hide the toolbar\nToggle ToolBar"},
    {ID_VIEW_STATUS_BAR, "Show or hide the status bar\nToggle StatusBar"},
    {AFX_IDS_SCSIZE, "Change the window size"},
    {AFX_IDS_SCMOVE, "Change the window position"},
    {AFX_IDS_SCMINIMIZE, "Reduce the window to an icon"},
    {AFX_IDS_SCMAXIMIZE, "Enlarge the window to full size"},
    {AFX_IDS_SCNEXTWINDOW, "Switch to the next document window"},
    {AFX_IDS_SCPREVWINDOW, "Switch to the previous document window"},
    {AFX_IDS_SCCLOSE, "Close the active window and prompts to save the documents"},
    {AFX_IDS_SCRESTORE, "Restore the window to normal size"},
    {AFX_IDS_SCTASKLIST, "Activate Task List"},
    {AFX_IDS_PREVIEW_CLOSE, "Close print preview mode\nCancel Preview"},
};

}  // namespace

// Hands out the whole table under a single language. The Polish prompt of ID_WSP is therefore
// filed as US English like its neighbours, and a lookup for the command needs no second table. The
// dialogs differ in this: there the language is given template by template.
StringTableResource SinelogStrings()
{
    // The array has static storage, so what is returned can refer to it for as long as the program
    // runs.
    return {LANG_ENGLISH_US, kStrings};
}
