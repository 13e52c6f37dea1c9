// Version block 1: fixed part, one string block "040904B0" with its keys in order, one translation.
#include "ResourceTables.h"

namespace {

constexpr DWORD VS_FF_DEBUG = 0x1;
constexpr DWORD VOS__WINDOWS32 = 4;
constexpr DWORD VFT_APP = 1;

constexpr VersionStringResource kVersionStrings[] = {
    {"CompanyName", ""},
    {"FileDescription", "Sinelog MFC Application"},
    {"FileVersion", "1, 0, 0, 1"},
    {"InternalName", "Sinelog"},
    {"LegalTrademarks", ""},
    {"OriginalFilename", "Sinelog.EXE"},
    {"ProductName", "Sinelog Application"},
    {"ProductVersion", "1, 0, 0, 1"},
};

constexpr VersionResource kVersion = {
    {1, 0, 0, 1},
    {1, 0, 0, 1},
    0x3F,
    VS_FF_DEBUG,
    VOS__WINDOWS32,
    VFT_APP,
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
