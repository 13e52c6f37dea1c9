// What Qt's file dialog keeps of itself (its last folder and view) goes where the program's
// settings go, and without a usable home nowhere: not at the filesystem root, not in the folder
// the program runs in.
#include <QDialog>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "DialogDriver.h"
#include "FileDialog.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;

// Sets or unsets an environment variable for the life of the object.
class ScopedVariable {
public:
    ScopedVariable(const char* pszName, const std::optional<std::string>& value) : m_name(pszName)
    {
        if (const char* pszOld = std::getenv(pszName))
            m_old = pszOld;
        if (value)
            ::setenv(pszName, value->c_str(), 1);
        else
            ::unsetenv(pszName);
    }
    ~ScopedVariable()
    {
        if (m_old)
            ::setenv(m_name.c_str(), m_old->c_str(), 1);
        else
            ::unsetenv(m_name.c_str());
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

// Every file below folder, relative to it.
std::vector<std::string> FilesBelow(const fs::path& folder)
{
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (!entry.is_directory())
            files.push_back(fs::relative(entry.path(), folder).string());
    return files;
}

TEST(FileDialogState, GoesWithTheSettingsOrNowhere)
{
    TempDir dir;
    const std::string rootState = "/.config/QtProject.conf";
    const bool bRootStateBefore = fs::exists(rootState);
    const struct {
        const char* name;
        std::optional<std::string> home;
        std::optional<std::string> configHome;
        std::vector<std::string> expected;  // below the test's folder, which is the current one
    } cases[] = {
        {"NoHome", std::nullopt, std::nullopt, {}},
        {"RelativeHome", "relative", std::nullopt, {}},
        {"RelativeHomeAndConfigHome", "relative", "config", {}},
        {"Home", dir.File("home"), std::nullopt, {"home/.config/QtProject.conf"}},
        {"ConfigHome", std::nullopt, dir.File("config"), {"config/QtProject.conf"}},
    };
    const fs::path before = fs::current_path();
    fs::current_path(dir.Path());
    for (const auto& c : cases) {
        {
            const ScopedVariable home("HOME", c.home);
            const ScopedVariable configHome("XDG_CONFIG_HOME", c.configHome);
            const bool bOpened = RunWithDialog([] { AfxGetFileName(FileDialogKind::Open, {}); },
                                               [](OpenDialog& dialog) { dialog.Press(Qt::Key_Escape); });
            EXPECT_TRUE(bOpened) << c.name;
        }
        EXPECT_EQ(FilesBelow(dir.Path()), c.expected) << c.name;
        EXPECT_EQ(fs::exists(rootState), bRootStateBefore) << c.name;
        for (const auto& entry : fs::directory_iterator(dir.Path()))
            fs::remove_all(entry.path());
    }
    fs::current_path(before);
}

}  // namespace
