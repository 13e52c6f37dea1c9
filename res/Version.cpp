// Version block 1: fixed part, one string block "040904B0" with its keys in order, one translation.
#include "ResourceTables.h"
#include "VersionNumbers.h"

namespace {

constexpr DWORD VS_FF_DEBUG = 0x1;
constexpr DWORD VOS__WINDOWS32 = 4;
constexpr DWORD VFT_APP = 1;

// Both version texts come from one macro, and both numeric versions below from the same four
// numbers, so file and product version cannot drift apart.
constexpr VersionStringResource kVersionStrings[] = {
    {"CompanyName", ""},
    {"FileDescription", "Sinelog MFC Application"},
    {"FileVersion", SINELOG_VERSION_COMMAS},
    {"InternalName", "Sinelog"},
    {"LegalTrademarks", ""},
    {"OriginalFilename", "Sinelog.EXE"},
    {"ProductName", "Sinelog Application"},
    {"ProductVersion", SINELOG_VERSION_COMMAS},
};

constexpr UINT VS_VERSION_INFO = 1;

// The block name and the translation must agree: "040904B0" is language 0x0409 followed by code
// page 0x04B0, which is 1200 in decimal. Changing one means changing the other.
constexpr VersionResource kVersion = {
    VS_VERSION_INFO,
    LANG_ENGLISH_US,
    {SINELOG_VERSION_MAJOR, SINELOG_VERSION_MINOR, SINELOG_VERSION_PATCH, SINELOG_VERSION_TWEAK},
    {SINELOG_VERSION_MAJOR, SINELOG_VERSION_MINOR, SINELOG_VERSION_PATCH, SINELOG_VERSION_TWEAK},
    0x3F,
    VS_FF_DEBUG,
    VOS__WINDOWS32,
    VFT_APP,
    0,
    0,
    0,
    "040904B0",
    kVersionStrings,
    0x0409,
    1200,
};

}  // namespace

const VersionResource& SinelogVersion()
{
    return kVersion;
}
