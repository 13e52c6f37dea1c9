// The resource tables checked against one another, as a user meets them together: every command a
// menu or the tool bar offers explains itself on the status bar, the key a menu item shows is the key
// that runs it, and no two things the framework looks up by id are confused.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ResourceLookup.h"
#include "ResourceModule.h"

namespace {

struct MenuCommand {
    UINT id;
    std::string_view label;  // the text before the hint
    std::string_view hint;   // the text after "\t", empty when there is none
};

void CollectCommands(std::span<const MenuItemResource> items, std::vector<MenuCommand>* pCommands)
{
    for (const MenuItemResource& item : items) {
        if (item.kind == MenuItemKind::Popup) {
            CollectCommands({item.children, item.childCount}, pCommands);
        } else if (item.kind == MenuItemKind::Command) {
            const std::size_t tab = item.text.find('\t');
            pCommands->push_back({item.id, item.text.substr(0, tab),
                                  tab == std::string_view::npos ? std::string_view() : item.text.substr(tab + 1)});
        }
    }
}

std::vector<MenuCommand> CommandsOf(const MenuResource& menu)
{
    std::vector<MenuCommand> commands;
    CollectCommands(menu.bar, &commands);
    return commands;
}

// The command ids of a tool-bar record: version, bitmap width, height and count, then one word per
// button, 0 for a separator.
std::vector<UINT> ToolbarCommands(const BinaryResource& toolbar)
{
    std::vector<UINT> ids;
    const auto word = [&](std::size_t i) {
        return static_cast<UINT>(toolbar.bytes[2 * i] | (toolbar.bytes[2 * i + 1] << 8));
    };
    const std::size_t words = toolbar.bytes.size() / 2;
    for (std::size_t i = 4; i < words && i < 4 + word(3); ++i) {
        if (word(i) != 0)
            ids.push_back(word(i));
    }
    return ids;
}

// A hint such as "Ctrl+N" or "Shift+Del" as accelerator flags and a virtual-key code; no value for a
// key this reading does not know, which the test reports.
std::optional<AcceleratorResource> ParseHint(std::string_view hint, WORD command)
{
    AcceleratorResource key{FVIRTKEY, 0, command};
    for (;;) {
        const std::size_t plus = hint.find('+');
        if (plus == std::string_view::npos || plus + 1 == hint.size())
            break;
        const std::string_view modifier = hint.substr(0, plus);
        if (modifier == "Ctrl")
            key.flags |= FCONTROL;
        else if (modifier == "Shift")
            key.flags |= FSHIFT;
        else if (modifier == "Alt")
            key.flags |= FALT;
        else
            return std::nullopt;
        hint.remove_prefix(plus + 1);
    }
    static const std::map<std::string_view, WORD> kNamed = {
        {"Del", 0x2E}, {"Ins", 0x2D}, {"Backspace", 0x08}, {"Enter", 0x0D}, {"Esc", 0x1B}, {"Tab", 0x09},
    };
    if (hint.size() == 1 && ((hint[0] >= 'A' && hint[0] <= 'Z') || (hint[0] >= '0' && hint[0] <= '9'))) {
        key.key = static_cast<WORD>(hint[0]);
    } else if (auto named = kNamed.find(hint); named != kNamed.end()) {
        key.key = named->second;
    } else if (hint.size() >= 2 && hint[0] == 'F' &&
               hint.substr(1).find_first_not_of("0123456789") == std::string_view::npos) {
        const int n = std::stoi(std::string(hint.substr(1)));
        if (n < 1 || n > 24)
            return std::nullopt;
        key.key = static_cast<WORD>(0x70 + n - 1);
    } else {
        return std::nullopt;
    }
    return key;
}

const AcceleratorTableResource* AcceleratorsFor(const MenuResource& menu)
{
    return AfxFindAccelerators(menu.id);
}

// The commands a user can pick from a menu or the tool bar.
std::set<UINT> OfferedCommands(const ResourceModule& module)
{
    std::set<UINT> commands;
    for (const MenuResource& menu : module.menus)
        for (const MenuCommand& command : CommandsOf(menu))
            commands.insert(command.id);
    for (const BinaryResource& toolbar : module.toolbars)
        for (UINT id : ToolbarCommands(toolbar))
            commands.insert(id);
    return commands;
}

TEST(ResConsistency, EveryMenuAndToolBarCommandHasAStatusBarPrompt)
{
    const std::set<UINT> commands = OfferedCommands(AfxGetResourceModule());
    ASSERT_FALSE(commands.empty());
    for (UINT id : commands) {
        const std::optional<std::string_view> prompt = AfxFindString(id);
        ASSERT_TRUE(prompt.has_value()) << "command " << id << " has no prompt in the string table";
        EXPECT_FALSE(AfxPromptStatusText(*prompt).empty()) << "command " << id << " has an empty status-bar text";
    }
}

TEST(ResConsistency, EveryAcceleratorRunsACommandWithAPrompt)
{
    for (const AcceleratorTableResource& table : AfxGetResourceModule().accelerators) {
        for (const AcceleratorResource& entry : table.entries)
            EXPECT_TRUE(AfxFindString(entry.command).has_value())
                << "the accelerator for key " << entry.key << " runs command " << entry.command
                << ", which has no prompt";
    }
}

TEST(ResConsistency, NoKeyRunsTwoCommands)
{
    for (const AcceleratorTableResource& table : AfxGetResourceModule().accelerators) {
        std::map<std::pair<BYTE, WORD>, WORD> seen;
        for (const AcceleratorResource& entry : table.entries) {
            const auto [it, inserted] = seen.emplace(std::pair{entry.flags, entry.key}, entry.command);
            EXPECT_TRUE(inserted) << "key " << entry.key << " with flags " << int(entry.flags) << " runs both "
                                  << it->second << " and " << entry.command;
        }
    }
}

TEST(ResConsistency, TheKeyAMenuItemShowsIsTheKeyThatRunsIt)
{
    for (const MenuResource& menu : AfxGetResourceModule().menus) {
        const AcceleratorTableResource* table = AcceleratorsFor(menu);
        for (const MenuCommand& command : CommandsOf(menu)) {
            if (command.hint.empty())
                continue;
            SCOPED_TRACE(std::string(command.label) + "\t" + std::string(command.hint));
            ASSERT_NE(table, nullptr) << "menu " << menu.id << " shows keys but has no accelerator table";
            const std::optional<AcceleratorResource> key = ParseHint(command.hint, static_cast<WORD>(command.id));
            ASSERT_TRUE(key.has_value()) << "the hint names a key this check cannot read";
            bool found = false;
            for (const AcceleratorResource& entry : table->entries)
                found = found || (entry.flags == key->flags && entry.key == key->key && entry.command == key->command);
            EXPECT_TRUE(found) << "no accelerator gives this key to command " << command.id;
        }
    }
}

// A key a menu item does not show is one nobody finds; the accelerators of commands that are not on
// the menu at all (the pane keys) are the framework's own.
TEST(ResConsistency, AMenuItemThatShowsNoKeyHasNone)
{
    for (const MenuResource& menu : AfxGetResourceModule().menus) {
        const AcceleratorTableResource* table = AcceleratorsFor(menu);
        if (table == nullptr)
            continue;
        std::set<UINT> hinted;
        for (const MenuCommand& command : CommandsOf(menu))
            if (!command.hint.empty())
                hinted.insert(command.id);
        for (const MenuCommand& command : CommandsOf(menu)) {
            if (hinted.count(command.id) != 0)
                continue;
            for (const AcceleratorResource& entry : table->entries)
                EXPECT_NE(entry.command, command.id)
                    << "\"" << command.label << "\" shows no key, yet key " << entry.key << " runs it";
        }
    }
}

TEST(ResConsistency, NoMenuOffersOneCommandTwice)
{
    for (const MenuResource& menu : AfxGetResourceModule().menus) {
        std::set<UINT> ids;
        for (const MenuCommand& command : CommandsOf(menu))
            EXPECT_TRUE(ids.insert(command.id).second)
                << "menu " << menu.id << " offers command " << command.id << " twice";
    }
}

// A keyboard user reaches what a tool-bar button does through the menu item with its command.
TEST(ResConsistency, EveryToolBarButtonIsAlsoAMenuItem)
{
    const ResourceModule& module = AfxGetResourceModule();
    std::set<UINT> inMenus;
    for (const MenuResource& menu : module.menus)
        for (const MenuCommand& command : CommandsOf(menu))
            inMenus.insert(command.id);
    ASSERT_FALSE(module.toolbars.empty());
    for (const BinaryResource& toolbar : module.toolbars) {
        const std::vector<UINT> buttons = ToolbarCommands(toolbar);
        ASSERT_FALSE(buttons.empty());
        for (UINT id : buttons)
            EXPECT_TRUE(inMenus.count(id) == 1) << "tool-bar button " << id << " has no menu item";
    }
}

// Commands and resources share the string table: a command's prompt and a resource's string (the
// document template's, under the frame's id) must never fall on one id.
TEST(ResConsistency, CommandIdsAndResourceIdsNeverMeet)
{
    const ResourceModule& module = AfxGetResourceModule();
    std::set<UINT> commands = OfferedCommands(module);
    for (const AcceleratorTableResource& table : module.accelerators)
        for (const AcceleratorResource& entry : table.entries)
            commands.insert(entry.command);

    std::map<UINT, std::string> resources;
    const auto add = [&](UINT id, const char* kind) { resources.emplace(id, kind); };
    for (const MenuResource& menu : module.menus)
        add(menu.id, "menu");
    for (const AcceleratorTableResource& table : module.accelerators)
        add(table.id, "accelerator table");
    for (const DialogTemplateResource& dialog : module.dialogs)
        add(dialog.id, "dialog");
    for (const BinaryResource& toolbar : module.toolbars)
        add(toolbar.id, "tool bar");
    for (const BinaryResource& bitmap : module.bitmaps)
        add(bitmap.id, "bitmap");
    for (const BinaryResource& icon : module.icons)
        add(icon.id, "icon");
    for (const auto& [id, kind] : resources)
        EXPECT_EQ(commands.count(id), 0u) << "id " << id << " is both a " << kind << " and a command";

    // Dialog controls report to their dialog by id; one that shares a command's id would run it.
    for (const DialogTemplateResource& dialog : module.dialogs) {
        std::set<int> controls;
        for (const DialogItemResource& item : dialog.items) {
            if (item.id == -1)
                continue;
            EXPECT_TRUE(controls.insert(item.id).second) << "dialog " << dialog.id << " has two controls " << item.id;
            EXPECT_EQ(commands.count(static_cast<UINT>(item.id)), 0u)
                << "control " << item.id << " of dialog " << dialog.id << " has a command's id";
        }
    }
}

TEST(ResConsistency, EveryPictureADialogOrToolBarShowsExists)
{
    const ResourceModule& module = AfxGetResourceModule();
    for (const DialogTemplateResource& dialog : module.dialogs) {
        for (const DialogItemResource& item : dialog.items) {
            if (item.imageId != 0) {
                EXPECT_TRUE(AfxFindIcon(item.imageId) != nullptr || AfxFindBitmap(item.imageId) != nullptr)
                    << "dialog " << dialog.id << " shows picture " << item.imageId << ", which is not there";
            }
        }
    }
    // A tool bar's buttons are drawn from the bitmap of the same id.
    for (const BinaryResource& toolbar : module.toolbars)
        EXPECT_NE(AfxFindBitmap(toolbar.id), nullptr) << "tool bar " << toolbar.id << " has no bitmap";
}

}  // namespace
