// Settings files that are not what they should be: the program runs, says so in one line, and
// harms nothing; and the list's INI form agrees with QSettings, which wrote the files before.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QSettings>
#include <QString>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "CoreFixtures.h"
#include "RecentFileList.h"

namespace {

namespace fs = std::filesystem;

// The key is also the name of the folder that holds the settings file.
constexpr const char* kKey = "Local AppWizard-Generated Applications";

// What stands at a path, for checking that nothing was replaced.
std::string KindAt(const std::string& path)
{
    // Uses lstat, which describes a link itself; stat would follow it and hide that a link had
    // been replaced by a file.
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return "nothing";
    if (S_ISLNK(info.st_mode))
        return "link to " + fs::read_symlink(path).string();
    if (S_ISFIFO(info.st_mode))
        return "pipe";
    if (S_ISSOCK(info.st_mode))
        return "socket";
    if (S_ISDIR(info.st_mode))
        return "folder";
    // The size is part of the text, so comparing two results also shows a regular file that grew
    // or shrank.
    return S_ISREG(info.st_mode) ? "file of " + std::to_string(info.st_size) + " bytes" : "other";
}

// Binding creates the socket's entry in the file system, and that entry stays after the descriptor
// is closed.
void MakeSocket(const std::string& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The structure is zeroed and the copy stops one byte short of the array, so the path is
    // always terminated.
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

class SettingsFile : public testing::Test {
protected:
    void SetUp() override
    {
        // Made ahead of the application, so that a test can put something at the settings path
        // before the program starts.
        fs::create_directories(m_config.Path() + "/" + kKey);
        m_document = m_dir.File("plot.sin");
        WriteFile(m_document, "");
    }

    std::string Ini() const { return m_config.Path() + "/" + kKey + "/Testbed.ini"; }

    // Starts an application, opens the document, and gives what it printed.
    std::string StartAndOpen(std::vector<std::string>* pList = nullptr)
    {
        // Capturing begins before the application exists, so complaints made while it starts are
        // included.
        testing::internal::CaptureStderr();
        {
            // The block destroys the application before the output is collected, so anything
            // printed at its end counts too.
            CTestApp app;
            app.SetRegistryKey(kKey);
            StartNewDocument(app);
            EXPECT_NE(app.OpenDocumentFile(m_document.c_str()), nullptr);
            if (pList)
                *pList = app.GetRecentFileList();
        }
        return testing::internal::GetCapturedStderr();
    }

    // Reads the saved list with a new application object, and therefore from the file and not from
    // memory.
    std::vector<std::string> ListOfNextStart() const
    {
        CTestApp later;
        later.SetRegistryKey(kKey);
        later.LoadStdProfileSettings(4);
        return later.GetRecentFileList();
    }

    TempConfigHome m_config;
    TempDir m_dir;
    MessageRecorder m_messages;
    std::string m_document;
};

// The name selects what the test puts at the settings path, and the reason is the wording expected
// in the report.
struct Hostile {
    const char* name;
    const char* reason;
};

class HostileSettingsFile : public SettingsFile, public testing::WithParamInterface<Hostile> {};

// None of these may be opened, blocked on or replaced: the list lives for the run only.
TEST_P(HostileSettingsFile, IsReportedOnceAndLeftAlone)
{
    const std::string name = GetParam().name;
    const std::string pipe = m_dir.File("pipe");
    // The pipe and the socket are made for each case, even where no link points to them, so the
    // checks at the end hold for all cases alike.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string socket = m_dir.File("socket");
    MakeSocket(socket);
    if (name == "Pipe")
        ASSERT_EQ(::mkfifo(Ini().c_str(), 0600), 0);
    else if (name == "Folder")
        fs::create_directory(Ini());
    else if (name == "LinkToPipe")
        fs::create_symlink(pipe, Ini());
    else if (name == "LinkToSocket")
        fs::create_symlink(socket, Ini());
    else if (name == "LinkToNothing")
        fs::create_symlink(m_dir.File("missing.ini"), Ini());
    // Taken before the program runs; for a link it includes the target, so a redirected link would
    // show as well.
    const std::string before = KindAt(Ini());

    std::vector<std::string> list;
    const std::string printed = StartAndOpen(&list);
    // The whole output is compared, so a second report fails the test. Opening a pipe to read
    // normally waits for a writer, and there is none here, so a program that tried it would hang
    // instead of reporting.
    EXPECT_EQ(printed, ReportPrefix() + "cannot use the settings file \"" + Ini() + "\": " + GetParam().reason +
                           "; the recent-file list is not kept\n");
    // The list still works in memory although it is not kept.
    EXPECT_EQ(list, std::vector<std::string>{m_document});
    EXPECT_EQ(KindAt(Ini()), before);
    EXPECT_EQ(KindAt(pipe), "pipe");
    EXPECT_EQ(KindAt(socket), "socket");
    // Writing through the dangling link would have created its target.
    EXPECT_EQ(KindAt(m_dir.File("missing.ini")), "nothing");
    EXPECT_TRUE(m_messages.m_messages.empty());
}

// The names must match the strings compared in the test body; a name that matches no branch would
// leave the settings path empty.
INSTANTIATE_TEST_SUITE_P(
    Kinds, HostileSettingsFile,
    testing::Values(Hostile{"Pipe", "it is a pipe, not a regular file"}, Hostile{"Folder", "it is a directory"},
                    Hostile{"LinkToPipe", "it is a symbolic link to a pipe, not to a regular file"},
                    Hostile{"LinkToSocket", "it is a symbolic link to a socket, not to a regular file"},
                    Hostile{"LinkToNothing", "it is a symbolic link to a file that does not exist"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsFile, ALinkToARegularFileIsFollowedAndStaysALink)
{
    const std::string kept = m_dir.File("dotfiles.ini");
    WriteFile(kept, "[Recent%20File%20List]\nFile1=/elsewhere/old.sin\n");
    fs::create_symlink(kept, Ini());

    std::vector<std::string> list;
    // A link to a regular file is a normal arrangement and gives no report.
    EXPECT_EQ(StartAndOpen(&list), "");
    const std::vector<std::string> expected = {m_document, "/elsewhere/old.sin"};
    EXPECT_EQ(list, expected);
    // Saving by renaming a new file onto the settings path would leave a regular file here and cut
    // the link off from its target.
    EXPECT_EQ(KindAt(Ini()), "link to " + kept);
    EXPECT_EQ(ListOfNextStart(), expected);
}

TEST_F(SettingsFile, ASettingsFileTurnedIntoAPipeWhileRunningIsNotReplaced)
{
    testing::internal::CaptureStderr();
    CTestApp app;
    app.SetRegistryKey(kKey);
    StartNewDocument(app);
    // Made after the application has started, so a check at the start is not enough: the save has
    // to look at the path again. The report accordingly speaks of saving, not of using the file.
    ASSERT_EQ(::mkfifo(Ini().c_str(), 0600), 0);
    EXPECT_NE(app.OpenDocumentFile(m_document.c_str()), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), ReportPrefix() + "cannot save the recent-file list in \"" +
                                                          Ini() + "\": it is a pipe, not a regular file\n");
    EXPECT_EQ(KindAt(Ini()), "pipe");
}

TEST_F(SettingsFile, ACorruptFileIsReadAsFarAsItGoesAndSavedWithoutComplaint)
{
    // Only File2 survives: File3 has no value and File9 is numbered beyond the four entries the
    // list holds. The broken header without its closing bracket does not spoil the proper section
    // after it, whose name is spelled with plain spaces. The null byte is added as a std::string
    // because it would end a literal.
    WriteFile(Ini(), std::string("\xff\xfe garbage\n[Recent%20File%20List\nFile1=\"/unterminated\n=\n[\x01\x02]\n") +
                         "[Recent File List]\nFile2=/kept.sin\nFile3\nFile9=/beyond.sin\n" + std::string(1, '\0') +
                         "\n");
    std::vector<std::string> list;
    EXPECT_EQ(StartAndOpen(&list), "");
    EXPECT_EQ(list, (std::vector<std::string>{m_document, "/kept.sin"}));
    EXPECT_EQ(ListOfNextStart(), (std::vector<std::string>{m_document, "/kept.sin"}));
}

TEST_F(SettingsFile, OnlyTheFirstMebibyteIsReadAndALargerFileIsNeverReplaced)
{
    // One mebibyte, 1,048,576 bytes.
    constexpr std::size_t kBound = std::size_t{1} << 20;
    const std::string head = "[Recent%20File%20List]\nFile1=/first.sin\n";
    // Comment lines that fill the file up to the bound exactly.
    const auto filled = [&head](std::size_t nSize) {
        // Each full line is 80 bytes: the semicolon, 78 letters and the line break. The loop stops
        // with 81 to 160 bytes to go, and the last line fills these, less two for its own
        // semicolon and line break, so the subtraction cannot go below zero.
        std::string text = head;
        while (text.size() + 160 < nSize)
            text += ";" + std::string(78, 'x') + "\n";
        return text + ";" + std::string(nSize - text.size() - 2, 'y') + "\n";
    };
    // The braces mark where the path of the settings file is put in below.
    const std::string larger = "the settings file \"{}\" is larger than 1 MiB; the rest is ignored and the "
                               "recent-file list is not saved\n";
    // In AnEntryAcrossTheBound ten bytes are left before the bound, exactly "File2=/cut". A reader
    // that kept the broken line would list "/cut", a path nobody saved.
    const struct {
        const char* name;
        std::string contents;
        std::uint64_t nSparseSize;  // the size the file is then stretched to, with a hole, or 0
        bool bLarger;
        std::vector<std::string> read;
    } cases[] = {
        {"ExactlyTheBound", filled(kBound), 0, false, {"/first.sin"}},
        {"OneByteMore", filled(kBound) + "\n", 0, true, {"/first.sin"}},
        // The line that crosses the bound could read as another path than the one written.
        {"AnEntryAcrossTheBound", filled(kBound - 10) + "File2=/cut/across/the/bound.sin\n", 0, true, {"/first.sin"}},
        {"ThreeGibibytesMostlyHole", head, std::uint64_t{3} << 30, true, {"/first.sin"}},
    };
    for (const auto& c : cases) {
        WriteFile(Ini(), c.contents);
        // Stretching a file with truncate adds a hole that reads as zeros, so the three gibibytes
        // need hardly any disk space.
        if (c.nSparseSize) {
            ASSERT_EQ(::truncate(Ini().c_str(), static_cast<off_t>(c.nSparseSize)), 0) << c.name;
        }
        const std::string before = KindAt(Ini());
        std::string expectedReport;
        if (c.bLarger) {
            expectedReport = ReportPrefix() + larger;
            expectedReport.replace(expectedReport.find("{}"), 2, Ini());
        }
        std::vector<std::string> list;
        EXPECT_EQ(StartAndOpen(&list), expectedReport) << c.name;
        std::vector<std::string> expected = {m_document};
        // The document just opened comes first, followed by what was read before the bound.
        expected.insert(expected.end(), c.read.begin(), c.read.end());
        EXPECT_EQ(list, expected) << c.name;
        if (c.bLarger) {
            EXPECT_EQ(KindAt(Ini()), before) << c.name;
            // The stretched file is judged by its size alone, as reading it back would take three
            // gibibytes of memory.
            if (!c.nSparseSize) {
                EXPECT_EQ(ReadFile(Ini()), c.contents) << c.name;
            }
        } else {
            // Only a file within the bound is written, so only then does the next start see the
            // new document.
            EXPECT_EQ(ListOfNextStart(), expected) << c.name;
        }
        fs::remove(Ini());
    }
}

TEST_F(SettingsFile, AStaleLockLeftByAKilledSaveDelaysNothing)
{
    // The lock QSettings leaves when killed while saving, naming a process that still runs.
    WriteFile(Ini() + ".lock", std::to_string(::getpid()) + "\nsinelog\n" + "localhost\n");
    CTestApp app;
    app.SetRegistryKey(kKey);
    // Loads the list without starting a document, which is enough for adding a file to it.
    app.LoadStdProfileSettings(4);
    // Saving needs no window, so it can run beside the test, which waits for it with a deadline.
    auto done = std::make_shared<std::promise<void>>();
    // The promise is shared with the thread, so it stays valid whichever side finishes last.
    std::future<void> saved = done->get_future();
    testing::internal::CaptureStderr();
    // Detached and not joined, because joining a thread stuck on the lock would wait as long as
    // the lock does. The document's path is copied, while the application is used by reference.
    std::thread([&app, done, document = m_document] {
        app.AddToRecentFileList(document.c_str());
        done->set_value();
    }).detach();
    // Five seconds is the limit for a save that should not wait for the lock at all.
    if (saved.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // The saving thread still uses the application, so the test cannot go on.
        std::fputs("the recent-file list was still being saved after 5 seconds\n", stdout);
        // Leaves without running destructors, which would take the application away from under the
        // thread. The message goes to stdout because stderr is being captured.
        std::_Exit(1);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(ListOfNextStart(), std::vector<std::string>{m_document});
}

TEST_F(SettingsFile, WithoutAnyHomeTheProgramRunsWithoutSettingsAndSaysSoOnce)
{
    const char* pszHome = std::getenv("HOME");
    // Copied, since the pointer from getenv need not stay valid once the variable is removed.
    const std::string home = pszHome ? pszHome : "";
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("HOME");
    // With an empty home folder, joining the parts would give this path at the root of the file
    // system; nothing may be created there.
    const std::string rootIni = std::string("/.config/") + kKey + "/Testbed.ini";
    const std::string before = KindAt(rootIni);

    std::vector<std::string> list;
    const std::string printed = StartAndOpen(&list);
    // Put back before the checks, so a failing one does not leave the process without a home
    // folder.
    if (pszHome)
        ::setenv("HOME", home.c_str(), 1);
    EXPECT_EQ(printed, ReportPrefix() + "no home or configuration folder is set (HOME, XDG_CONFIG_HOME); "
                                        "the recent-file list is not kept\n");
    EXPECT_EQ(list, std::vector<std::string>{m_document});
    EXPECT_EQ(KindAt(rootIni), before);
}

// Paths with every character QSettings escapes or quotes, and some it passes as they are.
const std::vector<std::string> kAwkwardPaths = {
    "/plain/plot.sin",
    "/with space/and,comma;semicolon=equals.sin",
    "/trailing space ",
    "/quote\"and\\backslash",
    "/line\nbreak\ttab\x01"
    "7digit after a control\x1f"
    "f",
    "/Współczynniki/wykres ż.sin",
};

TEST(RecentFileListForm, ReadsWhatQSettingsWroteAndQSettingsReadsWhatItWrites)
{
    TempDir dir;
    const QString written = QString::fromStdString(dir.File("qsettings.ini"));
    {
        QSettings settings(written, QSettings::IniFormat);
        // An entry outside the list, to show that rewriting the list keeps it.
        settings.setValue("General/Other", "kept");
        for (std::size_t i = 0; i < kAwkwardPaths.size(); ++i)
            settings.setValue(QString("Recent File List/File%1").arg(i + 1), QString::fromStdString(kAwkwardPaths[i]));
    }
    // QSettings writes its changes out when destroyed, so the file is read only after the block
    // above has ended.
    const std::string byQt = ReadFile(written.toStdString());
    // The limit of 16 lies well above the number of paths, so it cuts nothing off.
    EXPECT_EQ(recent_files::Parse(byQt, 16), kAwkwardPaths) << byQt;

    // Format takes the existing text with the new list and returns the whole file's text, which is
    // why the other entry can survive.
    const std::string ours = recent_files::Format(byQt, kAwkwardPaths);
    WriteFile(dir.File("ours.ini"), ours);
    QSettings settings(QString::fromStdString(dir.File("ours.ini")), QSettings::IniFormat);
    EXPECT_EQ(settings.status(), QSettings::NoError);
    EXPECT_EQ(settings.value("General/Other").toString(), "kept");
    for (std::size_t i = 0; i < kAwkwardPaths.size(); ++i)
        EXPECT_EQ(settings.value(QString("Recent File List/File%1").arg(i + 1)).toString().toStdString(),
                  kAwkwardPaths[i])
            << ours;
}

// Mixes good and bad entries in one section to show that a bad one is skipped without ending the
// reading.
TEST(RecentFileListForm, DropsEntriesThatAreNoUsablePath)
{
    // Twenty million characters, placed first so that the entries after it must still be found.
    const std::string huge = "/" + std::string(20'000'000, 'a');
    const std::string ini = "[Recent%20File%20List]\nFile1=" + huge +
                            "\nFile2=relative/plot.sin\nFile3=\nFile4=/ok.sin\n" +
                            "File5=/nul\\0inside\nFile6=a,list\nFile7=@Variant(\\0\\0)\nFile8=/" +
                            std::string(4094, 'b') + "\nFile9=/" + std::string(4095, 'c') + "\n";
    // File8 has 4,095 characters with its slash and is kept; File9 has 4,096 and is dropped. Also
    // dropped are the relative path, the empty value, the one with a null character, the unquoted
    // comma list and the @Variant value.
    const std::vector<std::string> expected = {"/ok.sin", "/" + std::string(4094, 'b')};
    EXPECT_EQ(recent_files::Parse(ini, 16), expected);
    // The limit applies to the entry's number, not to how many are kept: File8 is left out
    // although only one usable entry comes before it.
    EXPECT_EQ(recent_files::Parse(ini, 4), std::vector<std::string>{"/ok.sin"});
    // With no paths to store, the section itself goes, and as the text held nothing else the
    // result is empty.
    EXPECT_EQ(recent_files::Format(ini, {}), "");
}

}  // namespace
