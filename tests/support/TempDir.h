// A folder of the test's own, made fresh and removed with everything in it at the end.
#pragma once

#include <filesystem>
#include <string>

class TempDir {
public:
    // Makes a new folder under the system's temporary folder; Path() is empty should that fail.
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return m_path; }
    std::filesystem::path Dir() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};
