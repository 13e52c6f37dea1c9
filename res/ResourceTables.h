// The program's resource tables, one function per kind; AfxGetResourceModule gathers them.
#pragma once

#include <span>

#include "ResourceModule.h"

std::span<const MenuResource> SinelogMenus();
std::span<const AcceleratorTableResource> SinelogAccelerators();
StringTableResource SinelogStrings();
std::span<const DialogTemplateResource> SinelogDialogs();
std::span<const BinaryResource> SinelogToolbars();
std::span<const BinaryResource> SinelogBitmaps();
std::span<const BinaryResource> SinelogIcons();
const VersionResource& SinelogVersion();
