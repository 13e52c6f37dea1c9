// Lookups by id in AfxGetResourceModule(), giving nullptr (or no value) for a missing id and
// otherwise pointing into static tables that live for the whole run.
#pragma once

#include <optional>
#include <string_view>

#include "ResourceModule.h"

// The string with this id, as UTF-8.
std::optional<std::string_view> AfxFindString(UINT id);

// The part of a command prompt before the first "\n" (the status-bar text),
// and the part after it (the tool tip, empty when the prompt has none).
std::string_view AfxPromptStatusText(std::string_view prompt);
std::string_view AfxPromptToolTip(std::string_view prompt);

const MenuResource* AfxFindMenu(UINT id);
const AcceleratorTableResource* AfxFindAccelerators(UINT id);
const DialogTemplateResource* AfxFindDialog(UINT id);

// Tool-bar records, complete BMP file images and complete ICO file images.
const BinaryResource* AfxFindToolbar(UINT id);
const BinaryResource* AfxFindBitmap(UINT id);
const BinaryResource* AfxFindIcon(UINT id);

const VersionResource* AfxFindVersion();
