// The tests' dialog templates: a fields dialog that has every layout and exchange case of a
// form (group boxes with edits, a row listed right to left, one box a unit lower, a picture),
// and a box with an icon and texts with and without prefix processing.
#include "TestTables.h"

#include "AfxRes.h"
#include "TestResources.h"

using namespace testres;

namespace {

// DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT.
constexpr DWORD kModalStyle = 0x80C800C0;
// WS_CHILD | WS_VISIBLE | BS_GROUPBOX | BS_CENTER.
constexpr DWORD kGroupStyle = 0x50000307;
// WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL.
constexpr DWORD kEditStyle = 0x50810080;

constexpr DialogItemResource kFieldItems[] = {
    // WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, then BS_PUSHBUTTON.
    {DialogItemClass::Button, IDOK, "OK", 0, 0x50010001, 0, 9, 112, 48, 14},
    {DialogItemClass::Button, IDCANCEL, "Cancel", 0, 0x50010000, 0, 128, 112, 52, 14},
    {DialogItemClass::Button, IDC_STATIC, "A", 0, kGroupStyle, 0, 15, 36, 50, 33},
    {DialogItemClass::Edit, IDC_FIELD_A, {}, 0, kEditStyle, 0, 20, 47, 40, 14},
    {DialogItemClass::Button, IDC_STATIC, "B", 0, kGroupStyle, 0, 68, 36, 50, 33},
    {DialogItemClass::Edit, IDC_FIELD_B, {}, 0, kEditStyle, 0, 73, 47, 40, 14},
    {DialogItemClass::Button, IDC_STATIC, "C", 0, kGroupStyle, 0, 121, 36, 50, 33},
    // One unit lower than the boxes of A and B.
    {DialogItemClass::Edit, IDC_FIELD_C, {}, 0, kEditStyle, 0, 126, 48, 40, 14},
    {DialogItemClass::Button, IDC_STATIC, "F", 0, kGroupStyle, 0, 121, 71, 50, 33},
    {DialogItemClass::Edit, IDC_FIELD_F, {}, 0, kEditStyle, 0, 126, 82, 40, 14},
    {DialogItemClass::Button, IDC_STATIC, "E", 0, kGroupStyle, 0, 68, 71, 50, 33},
    {DialogItemClass::Edit, IDC_FIELD_E, {}, 0, kEditStyle, 0, 73, 82, 40, 14},
    {DialogItemClass::Button, IDC_STATIC, "D", 0, kGroupStyle, 0, 15, 71, 50, 33},
    {DialogItemClass::Edit, IDC_FIELD_D, {}, 0, kEditStyle, 0, 20, 82, 40, 14},
    // WS_CHILD | WS_VISIBLE | SS_BITMAP: sized by its template here, by its bitmap when shown.
    {DialogItemClass::Static, IDC_STATIC, {}, IDB_FIELDS_PICTURE, 0x5000000E, 0, 9, 8, 160, 24},
};

constexpr DialogItemResource kAboutItems[] = {
    // WS_CHILD | WS_VISIBLE | SS_ICON.
    {DialogItemClass::Static, IDC_STATIC, {}, IDR_TESTFRAME, 0x50000003, 0, 12, 12, 21, 20},
    // WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT | SS_NOPREFIX: the ampersands stay.
    {DialogItemClass::Static, IDC_STATIC, "Fields && tables", 0, 0x50020080, 0, 40, 12, 100, 8},
    // WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT.
    {DialogItemClass::Static, IDC_STATIC, "Framework testbed", 0, 0x50020000, 0, 40, 24, 100, 8},
    // WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON.
    {DialogItemClass::Button, IDOK, "OK", 0, 0x50030001, 0, 146, 8, 48, 14},
};

constexpr DialogTemplateResource kDialogs[] = {
    {IDD_FIELDS, LANG_ENGLISH_US, kModalStyle, 0, 0, 0, 188, 135, "Pola łączone", 8, "MS Sans Serif", kFieldItems},
    {IDD_TESTABOUT, LANG_ENGLISH_US, kModalStyle, 0, 0, 0, 200, 46, "About the testbed", 8, "MS Sans Serif",
     kAboutItems},
};

}  // namespace

std::span<const DialogTemplateResource> TestDialogs()
{
    return kDialogs;
}
