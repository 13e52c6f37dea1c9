// How a recent-file entry names its file: short, with the file name whole.
#include <gtest/gtest.h>

#include <string>

#include "RecentFileLabel.h"

namespace {

struct LabelCase {
    const char* path;
    const char* expected;
};

TEST(RecentFileLabel, ShortensToThirtyCharactersKeepingTheFileName)
{
    const std::string cwd = "/home/ala/work";
    const LabelCase cases[] = {
        // In the current folder: the name alone, however long the path.
        {"/home/ala/work/plot.sin", "plot.sin"},
        // Elsewhere and short: the path as it is.
        {"/tmp/plot.sin", "/tmp/plot.sin"},
        {"/home/ala/plot.sin", "/home/ala/plot.sin"},
        {"/home/ala/work/sub/plot.sin", "/home/ala/work/sub/plot.sin"},
        // Exactly 30 characters still fits.
        {"/home/ala/abcdefghijk/plot.sin", "/home/ala/abcdefghijk/plot.sin"},
        // Longer: the middle folders give way to "...", the first and the last that fit stay.
        {"/home/ala/projects/2026/sinelog/plot.sin", "/home/.../sinelog/plot.sin"},
        {"/home/ala/projects/2026/december/plot.sin", "/home/.../december/plot.sin"},
        {"/home/ala/projects/2026/a-long-december/plot.sin", "/home/.../plot.sin"},
        // Very deep: as many of the last folders as fit.
        {"/srv/a/b/c/d/e/f/g/h/i/j/k/l/m/n/plot.sin", "/srv/.../i/j/k/l/m/n/plot.sin"},
        // A first folder too long to keep: the root alone before the dots.
        {"/a-very-long-first-folder-name/x/plot.sin", "/.../x/plot.sin"},
        // Non-ASCII names count as characters, not bytes (30 characters, 36 bytes).
        {"/home/łódź/wspólczynnik/ść.sin", "/home/łódź/wspólczynnik/ść.sin"},
        {"/home/łódź/żółć/gęślą/jaźń/wykres.sin", "/home/.../jaźń/wykres.sin"},
        // A file name that alone is longer than 30 characters is kept whole.
        {"/home/ala/a-file-name-that-is-longer-than-thirty.sin", "a-file-name-that-is-longer-than-thirty.sin"},
        {"/tmp/wspolczynniki-przebiegu-sinusoidy.sin", "wspolczynniki-przebiegu-sinusoidy.sin"},
        // One folder only and too long: the folder gives way.
        {"/a-folder-of-twenty-chars/plot.sin", "/.../plot.sin"},
    };
    for (const LabelCase& c : cases)
        EXPECT_EQ(recent_files::MenuLabel(c.path, cwd), c.expected) << c.path;
}

TEST(RecentFileLabel, TheCurrentFolderMatchesWithOrWithoutATrailingSlash)
{
    EXPECT_EQ(recent_files::MenuLabel("/home/ala/work/plot.sin", "/home/ala/work/"), "plot.sin");
    EXPECT_EQ(recent_files::MenuLabel("/plot.sin", "/"), "plot.sin");
    // A folder whose name only starts like the current one is another folder.
    EXPECT_EQ(recent_files::MenuLabel("/home/ala/work2/plot.sin", "/home/ala/work"), "/home/ala/work2/plot.sin");
}

}  // namespace
