#include "RecentFileLabel.h"

#include <vector>

namespace {

constexpr std::string_view kEllipsis = "...";

// Code points of UTF-8 text: every byte that does not continue a sequence starts one.
std::size_t CharacterCount(std::string_view text)
{
    std::size_t nCount = 0;
    for (const char ch : text)
        nCount += (static_cast<unsigned char>(ch) & 0xC0) != 0x80 ? 1 : 0;
    return nCount;
}

std::string_view WithoutTrailingSlashes(std::string_view folder)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.remove_suffix(1);
    return folder;
}

}  // namespace

std::string recent_files::MenuLabel(std::string_view path, std::string_view currentFolder, std::size_t nMax)
{
    const std::size_t nSlash = path.rfind('/');
    if (nSlash == std::string_view::npos)
        return std::string(path);
    const std::string_view name = path.substr(nSlash + 1);
    const std::string_view folder = nSlash == 0 ? path.substr(0, 1) : path.substr(0, nSlash);
    if (!currentFolder.empty() && folder == WithoutTrailingSlashes(currentFolder))
        return std::string(name);
    if (CharacterCount(path) <= nMax)
        return std::string(path);

    // The folders between the root (or the path's start) and the file name, in order.
    const bool bRooted = path.front() == '/';
    std::vector<std::string_view> folders;
    for (std::size_t nStart = bRooted ? 1 : 0; nStart < nSlash;) {
        std::size_t nEnd = path.find('/', nStart);
        if (nEnd == std::string_view::npos || nEnd > nSlash)
            nEnd = nSlash;
        if (nEnd > nStart)
            folders.push_back(path.substr(nStart, nEnd - nStart));
        nStart = nEnd + 1;
    }
    const std::string root = bRooted ? "/" : "";

    // The longest tail of folders that fits, first after the first folder, then after the root alone.
    auto shortened = [&](const std::string& head, std::size_t nFirstKept) -> std::string {
        for (std::size_t nFrom = nFirstKept; nFrom <= folders.size(); ++nFrom) {
            std::string text = head;
            text += kEllipsis;
            for (std::size_t i = nFrom; i < folders.size(); ++i) {
                text += '/';
                text += folders[i];
            }
            text += '/';
            text += name;
            if (CharacterCount(text) <= nMax)
                return text;
        }
        return {};
    };
    if (folders.size() >= 2) {
        // At least one folder between the first and the kept ones goes.
        std::string text = shortened(root + std::string(folders.front()) + "/", 2);
        if (!text.empty())
            return text;
    }
    if (!folders.empty()) {
        std::string text = shortened(root, 1);
        if (!text.empty())
            return text;
    }
    return std::string(name);
}
