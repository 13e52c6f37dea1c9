/*
 * Finds resources by scanning the program's tables from front to back for an id, and splits
 * command prompts at their first line feed. Each lookup asks for the module again and keeps no
 * state, so calls may come in any order.
 */
#include "ResourceLookup.h"

#include <span>

namespace {

// Only ids are compared, so of two entries with the same id the earlier one wins, whatever its
// language.
template <typename Resource>
const Resource* FindById(std::span<const Resource> table, UINT id)
{
    for (const Resource& resource : table) {
        if (resource.id == id)
            return &resource;
    }
    return nullptr;
}

}  // namespace

std::optional<std::string_view> AfxFindString(UINT id)
{
    if (const StringResource* string = FindById(AfxGetResourceModule().stringTable.strings, id))
        return string->text;
    return std::nullopt;
}

std::string_view AfxPromptStatusText(std::string_view prompt)
{
    // Without a line feed, find gives npos and substr keeps the whole prompt.
    return prompt.substr(0, prompt.find('\n'));
}

std::string_view AfxPromptToolTip(std::string_view prompt)
{
    const std::size_t lineFeed = prompt.find('\n');
    // The npos case needs its own branch: npos + 1 wraps to 0, which would return the whole prompt
    // as the tool tip.
    return lineFeed == std::string_view::npos ? std::string_view{} : prompt.substr(lineFeed + 1);
}

const MenuResource* AfxFindMenu(UINT id)
{
    return FindById(AfxGetResourceModule().menus, id);
}

const AcceleratorTableResource* AfxFindAccelerators(UINT id)
{
    return FindById(AfxGetResourceModule().accelerators, id);
}

const DialogTemplateResource* AfxFindDialog(UINT id)
{
    return FindById(AfxGetResourceModule().dialogs, id);
}

const BinaryResource* AfxFindToolbar(UINT id)
{
    return FindById(AfxGetResourceModule().toolbars, id);
}

const BinaryResource* AfxFindBitmap(UINT id)
{
    return FindById(AfxGetResourceModule().bitmaps, id);
}

const BinaryResource* AfxFindIcon(UINT id)
{
    return FindById(AfxGetResourceModule().icons, id);
}

const VersionResource* AfxFindVersion()
{
    return AfxGetResourceModule().version;
}
