#include "FontFolders.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

namespace {

// Includes nest a few levels on any system; a loop of them ends here.
constexpr int kMaxDepth = 8;
// A configuration file is a few kilobytes; anything far larger is not one.
constexpr std::streamoff kMaxFileSize = 1 << 20;

std::string ReadSmallFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return {};
    const std::streamoff size = in.tellg();
    if (size <= 0 || size > kMaxFileSize)
        return {};
    std::string text(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    in.read(text.data(), size);
    return in ? text : std::string();
}

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    return home != nullptr ? home : "";
}

// The text with its XML comments taken out, so that a commented-out element is not taken.
std::string WithoutComments(std::string_view text)
{
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t open = text.find("<!--", at);
        kept.append(text.substr(at, open == std::string_view::npos ? std::string_view::npos : open - at));
        if (open == std::string_view::npos)
            break;
        const std::size_t close = text.find("-->", open + 4);
        at = close == std::string_view::npos ? text.size() : close + 3;
    }
    return kept;
}

struct Element {
    std::string_view whole;       // from its start tag through its end tag
    std::string_view attributes;  // the start tag's text after the name
    std::string_view content;
};

// Every element of one name with content, in order; an empty element (<dir/>) has none to take.
std::vector<Element> ElementsNamed(std::string_view text, std::string_view name)
{
    std::vector<Element> found;
    std::string open = "<";
    open.append(name);
    std::string close = "</";
    close.append(name).append(">");
    for (std::size_t at = text.find(open); at != std::string_view::npos; at = text.find(open, at + 1)) {
        const std::size_t after = at + open.size();
        if (after >= text.size() || (text[after] != '>' && text[after] != ' ' && text[after] != '\t' &&
                                     text[after] != '\n' && text[after] != '\r'))
            continue;
        const std::size_t tagEnd = text.find('>', after);
        if (tagEnd == std::string_view::npos)
            break;
        if (text[tagEnd - 1] == '/')
            continue;
        const std::size_t end = text.find(close, tagEnd);
        if (end == std::string_view::npos)
            break;
        found.push_back({text.substr(at, end + close.size() - at), text.substr(after, tagEnd - after),
                         text.substr(tagEnd + 1, end - tagEnd - 1)});
    }
    return found;
}

std::string_view Trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The folders fontconfig finds a configuration file of a relative name in, in order: those of
// $FONTCONFIG_PATH, then its own.
std::vector<std::string> ConfigurationFolders()
{
    std::vector<std::string> folders;
    if (const char* path = std::getenv("FONTCONFIG_PATH")) {
        std::string_view rest = path;
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            const std::string_view folder = rest.substr(0, colon);
            if (!folder.empty() && folder[0] == '/')
                folders.emplace_back(folder);
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    folders.emplace_back("/etc/fonts");
    return folders;
}

// Where fontconfig finds a configuration file or folder of a relative name: in the first of those
// folders that holds it; empty when none does.
std::string FoundInConfigurationFolders(const std::string& name)
{
    for (const std::string& folder : ConfigurationFolders()) {
        struct stat info {};
        if (::stat((folder + "/" + name).c_str(), &info) == 0)
            return folder + "/" + name;
    }
    return {};
}

// Where an <include> points, resolved as fontconfig resolves it: "~/" from the home folder, the
// xdg prefix from the configuration home, any other relative name in the first of the
// configuration folders that holds it, whichever file includes it.
std::string IncludedPath(const Element& include)
{
    const std::string path(Trimmed(include.content));
    if (path.empty())
        return {};
    if (include.attributes.find("prefix=\"xdg\"") != std::string_view::npos) {
        const char* configHome = std::getenv("XDG_CONFIG_HOME");
        if (configHome != nullptr && configHome[0] == '/')
            return std::string(configHome) + "/" + path;
        const std::string home = HomeFolder();
        return home.empty() ? std::string() : home + "/.config/" + path;
    }
    if (path[0] == '~') {
        const std::string home = HomeFolder();
        return home.empty() ? std::string() : home + path.substr(1);
    }
    if (path[0] == '/')
        return path;
    return FoundInConfigurationFolders(path);
}

// The configuration files of a folder fontconfig includes: those named [0-9]*.conf, in name order.
std::vector<std::string> FilesOfFolder(const std::string& folder)
{
    std::vector<std::string> files;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return files;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.size() > 5 && name[0] >= '0' && name[0] <= '9' && name.substr(name.size() - 5) == ".conf")
            files.push_back(folder + "/" + std::string(name));
    }
    ::closedir(dir);
    std::sort(files.begin(), files.end());
    return files;
}

void CollectFolders(const std::string& path, int depth, std::string& rElements)
{
    if (depth > kMaxDepth)
        return;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return;
    if (S_ISDIR(info.st_mode)) {
        for (const std::string& file : FilesOfFolder(path))
            CollectFolders(file, depth + 1, rElements);
        return;
    }
    const std::string text = WithoutComments(ReadSmallFile(path));
    // Folders and includes keep their order, which decides which of two copies of a face is found.
    std::vector<Element> elements;
    for (const char* name : {"dir", "cachedir", "include"}) {
        std::vector<Element> named = ElementsNamed(text, name);
        elements.insert(elements.end(), std::make_move_iterator(named.begin()), std::make_move_iterator(named.end()));
    }
    std::sort(elements.begin(), elements.end(),
              [](const Element& a, const Element& b) { return a.whole.data() < b.whole.data(); });
    for (const Element& element : elements) {
        if (element.whole.substr(0, 8) == "<include") {
            const std::string included = IncludedPath(element);
            if (!included.empty())
                CollectFolders(included, depth + 1, rElements);
        } else {
            rElements.append(element.whole).append("\n");
        }
    }
}

std::string MainFile()
{
    const char* file = std::getenv("FONTCONFIG_FILE");
    if (file == nullptr || file[0] == '\0')
        return "/etc/fonts/fonts.conf";
    if (file[0] == '/')
        return file;
    return FoundInConfigurationFolders(file);
}

}  // namespace

namespace fonts {

std::string FontFolderConfiguration()
{
    std::string elements;
    CollectFolders(MainFile(), 0, elements);
    if (elements.find("<dir") == std::string::npos)
        return {};
    return "<?xml version=\"1.0\"?>\n<fontconfig>\n" + elements + "</fontconfig>\n";
}

}  // namespace fonts
