// Control styles of dialog templates that the dialog builder honours (private to the framework).
#pragma once

#include "AfxTypes.h"

namespace dialog_style {

// Button types are consecutive values within this mask, not flags: kAutoCheckBox (3) is not a
// combination of 1 and 2.
inline constexpr DWORD kButtonTypeMask = 0x0000000F;
inline constexpr DWORD kPushButton = 0x0;
inline constexpr DWORD kDefPushButton = 0x1;
inline constexpr DWORD kCheckBox = 0x2;
inline constexpr DWORD kAutoCheckBox = 0x3;
inline constexpr DWORD kRadioButton = 0x4;
inline constexpr DWORD k3State = 0x5;
inline constexpr DWORD kAuto3State = 0x6;
inline constexpr DWORD kGroupBox = 0x7;
inline constexpr DWORD kAutoRadioButton = 0x9;
// This too is a two-bit field, in which centre equals left and right together.
inline constexpr DWORD kButtonAlignMask = 0x00000300;
inline constexpr DWORD kButtonLeft = 0x00000100;
inline constexpr DWORD kButtonRight = 0x00000200;
inline constexpr DWORD kButtonCenter = 0x00000300;

// Static types share five bits; kStaticNoPrefix lies outside them and can be tested alone.
inline constexpr DWORD kStaticTypeMask = 0x0000001F;
inline constexpr DWORD kStaticLeft = 0x00;
inline constexpr DWORD kStaticCenter = 0x01;
inline constexpr DWORD kStaticRight = 0x02;
inline constexpr DWORD kStaticIcon = 0x03;
inline constexpr DWORD kStaticLeftNoWordWrap = 0x0C;
inline constexpr DWORD kStaticBitmap = 0x0E;
inline constexpr DWORD kStaticNoPrefix = 0x00000080;

// Edit styles are single bits. They reuse values of the other classes, such as 0x0080, so the item
// class must be known first.
inline constexpr DWORD kEditCenter = 0x0001;
inline constexpr DWORD kEditRight = 0x0002;
inline constexpr DWORD kEditPassword = 0x0020;
inline constexpr DWORD kEditAutoHScroll = 0x0080;
inline constexpr DWORD kEditReadOnly = 0x0800;

}  // namespace dialog_style
