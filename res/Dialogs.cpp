// Dialog templates 100 (About box) and 134 (coefficients), controls in template order = tab order.
#include "ResourceTables.h"

#include "AfxRes.h"
#include "resource.h"

namespace {

// DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT.
constexpr DWORD kModalDialogStyle = 0x80C800C0;

constexpr std::string_view kDialogFont = "MS Sans Serif";
constexpr WORD kDialogPointSize = 8;

// WS_CHILD | WS_VISIBLE | BS_GROUPBOX | BS_CENTER: the centred one-letter title of a coefficient.
constexpr DWORD kGroupBoxStyle = 0x50000307;
// WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL.
constexpr DWORD kEditStyle = 0x50810080;

constexpr DialogItemResource kAboutItems[] = {
    // WS_CHILD | WS_VISIBLE | SS_ICON.
    {DialogItemClass::Static, IDC_STATIC, {}, IDR_MAINFRAME, 0x50000003, 0, 14, 14, 21, 20},
    // WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT | SS_NOPREFIX; one unit left of the second line.
    {DialogItemClass::Static, IDC_STATIC, "Projekt nr 4", 0, 0x50020080, 0, 39, 14, 119, 8},
    // WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT.
    {DialogItemClass::Static, IDC_STATIC, "Edmik Sinelog ReKOL gr. 1", 0, 0x50020000, 0, 40, 25, 119, 8},
    // WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON.
    {DialogItemClass::Button, IDOK, "OK", 0, 0x50030001, 0, 178, 7, 50, 14},
};

// The lower row is listed right to left (F, E, D), so the edit ids rise in template order.
constexpr DialogItemResource kCoefficientItems[] = {
    // WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON.
    {DialogItemClass::Button, IDOK, "OK", 0, 0x50010001, 0, 7, 114, 50, 14},
    // WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON.
    {DialogItemClass::Button, IDCANCEL, "Cancel", 0, 0x50010000, 0, 130, 114, 50, 14},
    {DialogItemClass::Button, IDC_STATIC, "A", 0, kGroupBoxStyle, 0, 17, 37, 48, 32},
    {DialogItemClass::Edit, IDC_A, {}, 0, kEditStyle, 0, 21, 48, 40, 14},
    {DialogItemClass::Button, IDC_STATIC, "B", 0, kGroupBoxStyle, 0, 69, 37, 48, 32},
    {DialogItemClass::Edit, IDC_B, {}, 0, kEditStyle, 0, 73, 48, 40, 14},
    {DialogItemClass::Button, IDC_STATIC, "C", 0, kGroupBoxStyle, 0, 121, 37, 48, 32},
    // One unit lower than the boxes of A and B.
    {DialogItemClass::Edit, IDC_C, {}, 0, kEditStyle, 0, 125, 49, 40, 14},
    {DialogItemClass::Button, IDC_STATIC, "F", 0, kGroupBoxStyle, 0, 121, 72, 48, 32},
    {DialogItemClass::Edit, IDC_F, {}, 0, kEditStyle, 0, 125, 83, 40, 14},
    {DialogItemClass::Button, IDC_STATIC, "E", 0, kGroupBoxStyle, 0, 69, 72, 48, 32},
    {DialogItemClass::Edit, IDC_E, {}, 0, kEditStyle, 0, 73, 83, 40, 14},
    {DialogItemClass::Button, IDC_STATIC, "D", 0, kGroupBoxStyle, 0, 17, 72, 48, 32},
    {DialogItemClass::Edit, IDC_D, {}, 0, kEditStyle, 0, 21, 83, 40, 14},
    // WS_CHILD | WS_VISIBLE | SS_BITMAP: the control takes the bitmap's own size when shown.
    {DialogItemClass::Static, IDC_STATIC, {}, IDB_FORMULA, 0x5000000E, 0, 7, 7, 173, 28},
};

constexpr DialogTemplateResource kDialogs[] = {
    {IDD_ABOUTBOX, LANG_ENGLISH_US, kModalDialogStyle, 0, 0, 0, 235, 55, "About Sinelog", kDialogPointSize, kDialogFont,
     kAboutItems},
    {IDD_WSP, LANG_POLISH, kModalDialogStyle, 0, 0, 0, 188, 135, "Współczynniki przebiegu", kDialogPointSize,
     kDialogFont, kCoefficientItems},
};

}  // namespace

std::span<const DialogTemplateResource> SinelogDialogs()
{
    return kDialogs;
}
