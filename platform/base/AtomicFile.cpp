#include "AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileFaultSeam.h"
#include "FileKind.h"

namespace {

// The same limit the kernel puts on a chain of symbolic links.
constexpr int kMaxLinks = 40;
// Pieces small enough that a large file takes several writes, each one checked.
constexpr std::size_t kChunk = 16 * 1024;
constexpr int kCleanupSignals[] = {SIGHUP, SIGINT, SIGTERM};

FileResult SystemFailure(int nError)
{
    return FileResult::Failure(std::strerror(nError), FileFailure::System);
}

std::string FolderOf(const std::string& path)
{
    const std::string parent = std::filesystem::path(path).parent_path().string();
    return parent.empty() ? std::string(".") : parent;
}

// What a signal handler removes: the temporary file's name while it exists, and the handlers
// that were in place before, which it hands the signal on to.
char g_szTempPath[4096];
volatile std::sig_atomic_t g_bTempArmed = 0;
struct sigaction g_previous[NSIG];

extern "C" void RemoveTemporaryAndResignal(int nSignal)
{
    if (g_bTempArmed)
        ::unlink(g_szTempPath);
    g_bTempArmed = 0;
    ::sigaction(nSignal, &g_previous[nSignal], nullptr);
    // Delivered once this handler returns, to the handler (or the default) from before.
    ::raise(nSignal);
}

// Keeps the cleanup signals from this thread while the temporary file's name changes hands.
class SignalBlock {
public:
    SignalBlock()
    {
        sigset_t set;
        sigemptyset(&set);
        for (const int nSignal : kCleanupSignals)
            sigaddset(&set, nSignal);
        ::pthread_sigmask(SIG_BLOCK, &set, &m_previous);
    }
    ~SignalBlock() { ::pthread_sigmask(SIG_SETMASK, &m_previous, nullptr); }
    SignalBlock(const SignalBlock&) = delete;
    SignalBlock& operator=(const SignalBlock&) = delete;

private:
    sigset_t m_previous;
};

// The temporary file: created beside the target, removed unless renamed into place, and
// removed by the cleanup signals while it exists.
class TemporaryFile {
public:
    TemporaryFile()
    {
        struct sigaction action {};
        action.sa_handler = RemoveTemporaryAndResignal;
        sigemptyset(&action.sa_mask);
        for (const int nSignal : kCleanupSignals) {
            struct sigaction previous {};
            ::sigaction(nSignal, nullptr, &previous);
            // An ignored signal does not end the process, so nothing needs removing then.
            if (previous.sa_handler == SIG_IGN)
                continue;
            g_previous[nSignal] = previous;
            ::sigaction(nSignal, &action, nullptr);
            m_installed[m_nInstalled++] = nSignal;
        }
    }

    ~TemporaryFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        Remove();
        for (int i = 0; i < m_nInstalled; ++i)
            ::sigaction(m_installed[i], &g_previous[m_installed[i]], nullptr);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Creates a file of a new random name beside target; the errno on failure.
    int Create(const std::string& target, mode_t mode)
    {
        const std::string base = std::filesystem::path(target).filename().string();
        // A name near the system's limit still leaves room for the suffix.
        const std::string stem = FolderOf(target) + "/" + base.substr(0, 200) + ".";
        static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = stem;
            for (int i = 0; i < 6; ++i)
                name += kLetters[RandomNumber() % (sizeof kLetters - 1)];
            if (const int nFault = AfxFileFault(FileStep::Open))
                return nFault;
            const SignalBlock block;
            const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
            if (fd < 0) {
                if (errno == EEXIST)
                    continue;
                return errno;
            }
            m_fd = fd;
            m_name = name;
            if (name.size() < sizeof g_szTempPath) {
                std::memcpy(g_szTempPath, name.c_str(), name.size() + 1);
                g_bTempArmed = 1;
            }
            return 0;
        }
        return EEXIST;
    }

    int Descriptor() const { return m_fd; }

    // Closes the file, reporting a late write error as close() does; the errno or 0.
    int Close()
    {
        const int nResult = ::close(m_fd);
        m_fd = -1;
        return nResult != 0 && errno != EINTR ? errno : 0;
    }

    // Moves the file over target; the errno or 0. Afterwards there is nothing left to remove.
    int RenameOver(const std::string& target)
    {
        if (const int nFault = AfxFileFault(FileStep::Rename))
            return nFault;
        const SignalBlock block;
        if (::rename(m_name.c_str(), target.c_str()) != 0)
            return errno;
        m_name.clear();
        g_bTempArmed = 0;
        return 0;
    }

private:
    static unsigned RandomNumber()
    {
        unsigned value = 0;
        if (::getrandom(&value, sizeof value, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof value))
            return value;
        static std::minstd_rand fallback(static_cast<unsigned>(::getpid()) ^ static_cast<unsigned>(::time(nullptr)));
        return static_cast<unsigned>(fallback());
    }

    void Remove()
    {
        if (m_name.empty())
            return;
        const SignalBlock block;
        ::unlink(m_name.c_str());
        m_name.clear();
        g_bTempArmed = 0;
    }

    int m_fd = -1;
    std::string m_name;
    int m_installed[3] = {};
    int m_nInstalled = 0;
};

// Writes all of contents, piece by piece, through interruptions and short writes; the errno or 0.
int WriteAll(int fd, std::string_view contents)
{
    std::size_t nDone = 0;
    while (nDone < contents.size()) {
        std::size_t nPiece = std::min(kChunk, contents.size() - nDone);
        ssize_t nWritten;
        if (const int nFault = AfxFileFault(FileStep::Write)) {
            errno = nFault;
            nWritten = -1;
        } else {
            if (AfxFileFault(FileStep::ShortWrite))
                nPiece = (nPiece + 1) / 2;
            nWritten = ::write(fd, contents.data() + nDone, nPiece);
        }
        if (nWritten < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // A regular file that takes nothing without an error will never take the rest.
        if (nWritten == 0)
            return EIO;
        nDone += static_cast<std::size_t>(nWritten);
    }
    return 0;
}

// Makes the rename itself survive a crash; file systems that cannot sync a folder say so with
// EINVAL, and a read-only one cannot have taken the rename at all.
int SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    const int nResult = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS ? 0 : errno;
    ::close(fd);
    return nResult;
}

FileResult Write(const std::string& path, std::string_view contents)
{
    std::string target;
    if (FileResult resolved = AfxResolveWriteTarget(path, target); !resolved)
        return resolved;

    // Past a size limit write() is to fail with EFBIG and be reported, not to end the process.
    struct sigaction sizeLimit {};
    if (::sigaction(SIGXFSZ, nullptr, &sizeLimit) == 0 && sizeLimit.sa_handler == SIG_DFL)
        ::signal(SIGXFSZ, SIG_IGN);

    // A replaced file keeps its permissions and, where allowed, its owner.
    struct stat old {};
    const bool bReplacing = ::stat(target.c_str(), &old) == 0;

    TemporaryFile temporary;
    if (const int nError = temporary.Create(target, bReplacing ? (old.st_mode & 07777) : 0666))
        return SystemFailure(nError);
    if (bReplacing) {
        ::fchmod(temporary.Descriptor(), old.st_mode & 07777);
        [[maybe_unused]] const int nIgnored = ::fchown(temporary.Descriptor(), old.st_uid, old.st_gid);
    }
    if (const int nError = WriteAll(temporary.Descriptor(), contents))
        return SystemFailure(nError);
    int nSync = AfxFileFault(FileStep::Sync);
    if (nSync == 0 && ::fsync(temporary.Descriptor()) != 0)
        nSync = errno;
    if (nSync != 0)
        return SystemFailure(nSync);
    if (const int nError = temporary.Close())
        return SystemFailure(nError);
    if (const int nError = temporary.RenameOver(target))
        return SystemFailure(nError);
    if (const int nError = SyncFolder(FolderOf(target)))
        return SystemFailure(nError);
    return FileResult::Success();
}

}  // namespace

FileResult AfxResolveWriteTarget(const std::string& path, std::string& rTarget)
{
    std::string current = path;
    for (int nLinks = 0;; ++nLinks) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0) {
            // A name not there yet is created; a missing folder is told when the file is created.
            if (errno == ENOENT) {
                rTarget = current;
                return FileResult::Success();
            }
            return FileResult::Failure(AfxReasonOfErrno(errno), FileFailure::System);
        }
        if (!S_ISLNK(info.st_mode)) {
            // The rename would put a plain file in place of a pipe, a device or a directory.
            if (!S_ISREG(info.st_mode))
                return FileResult::Failure(AfxReasonOfFileKind(info.st_mode), FileFailure::Target);
            rTarget = current;
            return FileResult::Success();
        }
        if (nLinks == kMaxLinks)
            return FileResult::Failure(AfxReasonOfErrno(ELOOP), FileFailure::Target);
        std::error_code error;
        const std::filesystem::path link = std::filesystem::read_symlink(current, error);
        if (error)
            return FileResult::Failure(AfxReasonOfErrno(error.value()), FileFailure::System);
        // The temporary file goes beside the file the link names, so the rename replaces that
        // file and leaves the link a link.
        current = link.is_absolute() ? link.string() : (std::filesystem::path(FolderOf(current)) / link).string();
    }
}

FileResult AfxWriteFile(const std::string& path, std::string_view contents)
{
    return Write(path, contents);
}
