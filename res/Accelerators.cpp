// Accelerator table 128, in table order; every entry names a virtual key.
#include "ResourceTables.h"

#include "AfxRes.h"
#include "resource.h"

namespace {

// FVIRTKEY makes the entry name a key rather than a character, so 'N' matches whatever the state
// of Caps Lock.
constexpr BYTE kCtrl = FVIRTKEY | FCONTROL;
constexpr BYTE kShift = FVIRTKEY | FSHIFT;
constexpr BYTE kAlt = FVIRTKEY | FALT;

// Undo, cut, copy and paste have two entries apiece, with different keys sending the same command
// id.
constexpr AcceleratorResource kMainAccelerators[] = {
    {kCtrl, 'N', ID_FILE_NEW},        {kCtrl, 'O', ID_FILE_OPEN},       {kCtrl, 'S', ID_FILE_SAVE},
    {kCtrl, 'P', ID_FILE_PRINT},      {kCtrl, 'Z', ID_EDIT_UNDO},       {kCtrl, 'X', ID_EDIT_CUT},
    {kCtrl, 'C', ID_EDIT_COPY},       {kCtrl, 'V', ID_EDIT_PASTE},      {kAlt, VK_BACK, ID_EDIT_UNDO},
    {kShift, VK_DELETE, ID_EDIT_CUT}, {kCtrl, VK_INSERT, ID_EDIT_COPY}, {kShift, VK_INSERT, ID_EDIT_PASTE},
    {FVIRTKEY, VK_F6, ID_NEXT_PANE},  {kShift, VK_F6, ID_PREV_PANE},
};

constexpr AcceleratorTableResource kAccelerators[] = {
    {IDR_MAINFRAME, LANG_ENGLISH_US, kMainAccelerators},
};

}  // namespace

std::span<const AcceleratorTableResource> SinelogAccelerators()
{
    // The span refers to a static array, so it stays valid for the whole run.
    return kAccelerators;
}
