#include "TempDir.h"

#include <stdlib.h>

TempDir::TempDir()
{
    // mkdtemp makes a name nobody else has, so tests running in parallel never share a folder.
    std::string pattern = (std::filesystem::temp_directory_path() / "sinelog-test-XXXXXX").string();
    if (const char* pszMade = ::mkdtemp(pattern.data()))
        m_path = pszMade;
}

TempDir::~TempDir()
{
    if (m_path.empty())
        return;
    std::error_code error;
    // Unreadable test files and folders must become removable again.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, error);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_path, error))
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(m_path, error);
}
