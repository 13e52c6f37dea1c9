// The tables of the tests' resource module, one function per kind; AfxGetResourceModule gathers them.
#pragma once

#include <span>

#include "ResourceModule.h"

std::span<const MenuResource> TestMenus();
std::span<const AcceleratorTableResource> TestAccelerators();
std::span<const StringResource> TestStrings();
std::span<const BinaryResource> TestToolbars();
std::span<const DialogTemplateResource> TestDialogs();
