// The program's resources as data tables, loaded by the framework by id.
// The tables are defined by the program (res/) through AfxGetResourceModule;
// nothing outside the framework reads them directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "AfxTypes.h"

// Texts are UTF-8. "&" marks a mnemonic, "\t" separates a menu item's accelerator hint.

enum class MenuItemKind { Command, Separator, Popup };

struct MenuItemResource {
    MenuItemKind kind;
    UINT id;  // 0 for separators and pop-ups
    std::string_view text;
    bool grayed;
    const MenuItemResource* children;  // pop-up items, nullptr otherwise
    std::size_t childCount;
};

// Menu items for constant tables: a command, a separator, and a pop-up over an array of items.
constexpr MenuItemResource MenuCommand(UINT id, std::string_view text, bool grayed = false)
{
    return {MenuItemKind::Command, id, text, grayed, nullptr, 0};
}

constexpr MenuItemResource MenuSeparator()
{
    return {MenuItemKind::Separator, 0, {}, false, nullptr, 0};
}

template <std::size_t N>
constexpr MenuItemResource MenuPopup(std::string_view text, const MenuItemResource (&items)[N])
{
    return {MenuItemKind::Popup, 0, text, false, items, N};
}

struct MenuResource {
    UINT id;
    LANGID language;
    std::span<const MenuItemResource> bar;  // the menu bar, left to right
};

// Accelerator flags, as in classic accelerator tables.
inline constexpr BYTE FVIRTKEY = 0x01;
inline constexpr BYTE FSHIFT = 0x04;
inline constexpr BYTE FCONTROL = 0x08;
inline constexpr BYTE FALT = 0x10;

// The virtual-key codes of classic accelerator tables that are neither a letter nor a digit.
inline constexpr WORD VK_BACK = 0x08;
inline constexpr WORD VK_INSERT = 0x2D;
inline constexpr WORD VK_DELETE = 0x2E;
inline constexpr WORD VK_F6 = 0x75;

struct AcceleratorResource {
    BYTE flags;
    WORD key;  // a virtual-key code when FVIRTKEY is set
    WORD command;
};

struct AcceleratorTableResource {
    UINT id;
    LANGID language;
    std::span<const AcceleratorResource> entries;
};

struct StringResource {
    UINT id;
    std::string_view text;
};

// One string table carries one language for all its strings.
struct StringTableResource {
    LANGID language;
    std::span<const StringResource> strings;
};

enum class DialogItemClass { Button, Edit, Static };

struct DialogItemResource {
    DialogItemClass itemClass;
    int id;                 // IDC_STATIC (-1) for controls nobody addresses
    std::string_view text;  // empty for edits and pictures
    UINT imageId;           // icon or bitmap id of SS_ICON / SS_BITMAP statics, 0 otherwise
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy;  // dialog units
};

struct DialogTemplateResource {
    UINT id;
    LANGID language;
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy;  // dialog units
    std::string_view caption;
    WORD pointSize;
    std::string_view faceName;
    std::span<const DialogItemResource> items;  // template order, which is also the tab order
};

// Raw binary resources: a tool-bar record, a BMP file image, an ICO file image.
struct BinaryResource {
    UINT id;
    LANGID language;
    std::span<const std::uint8_t> bytes;
    std::string_view text{};  // what a picture shows, in words, for screen readers; may be empty
};

struct VersionStringResource {
    std::string_view key;
    std::string_view value;
};

struct VersionResource {
    UINT id;
    LANGID language;
    WORD fileVersion[4];
    WORD productVersion[4];
    DWORD fileFlagsMask;
    DWORD fileFlags;
    DWORD fileOS;
    DWORD fileType;
    DWORD fileSubtype;
    DWORD fileDateMS;  // the high and low halves of the file date, 0 when the build stamps none
    DWORD fileDateLS;
    std::string_view blockName;  // "040904B0"
    std::span<const VersionStringResource> strings;
    WORD translationLanguage;
    WORD translationCodePage;
};

struct ResourceModule {
    std::span<const MenuResource> menus;
    std::span<const AcceleratorTableResource> accelerators;
    StringTableResource stringTable;
    std::span<const DialogTemplateResource> dialogs;
    std::span<const BinaryResource> toolbars;
    std::span<const BinaryResource> bitmaps;
    std::span<const BinaryResource> icons;
    const VersionResource* version;
};

// Provided by the program's resource library; the framework calls it to find any resource.
const ResourceModule& AfxGetResourceModule();
