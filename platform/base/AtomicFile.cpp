#include "AtomicFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <mutex>
#include <random>
#include <semaphore>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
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

// Every signal that ends the process by default and that a process may catch, save the ones
// its own faults raise: a user, a session, a timer or a resource limit sends them from outside.
constexpr int kCleanupSignals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM,   SIGALRM,
                                   SIGUSR1, SIGUSR2, SIGXCPU, SIGVTALRM, SIGPROF};

FileResult SystemFailure(int nError)
{
    return FileResult::Failure(std::strerror(nError), FileFailure::System);
}

std::string FolderOf(const std::string& path)
{
    const std::string parent = std::filesystem::path(path).parent_path().string();
    return parent.empty() ? std::string(".") : parent;
}

// The temporary files being written, in a table of fixed size that a signal handler on any
// thread reads without a lock. A write owns a slot from claiming it to freeing it, and writes
// its name only while no file of that name exists; the handler takes an armed slot over before
// reading its name, so the name cannot change under it.
constexpr int kSlots = 16;
enum SlotState : int {
    kFree,      // no write owns the slot
    kClaimed,   // a write owns it; no file of its name exists
    kCreating,  // the file of its name is being created, or has just been
    kArmed,     // the file of its name exists and is the write's own
    kRemoving,  // taken over by the handler, which removes the file of its name
};

struct TemporarySlot {
    std::atomic<int> state{kFree};
    char name[PATH_MAX]{};
};

static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may use only lock-free atomics");

TemporarySlot g_slots[kSlots];
// Counts the free slots, so that a write finding them all taken waits for one.
std::counting_semaphore<kSlots> g_freeSlots(kSlots);
// Set by the handler before it looks at the slots: from then on no write creates a file, and
// none reports the failure that the removal of its file causes, while the process ends.
std::atomic<bool> g_bEnding{false};

// What a write on another thread does while the handler ends the process.
[[noreturn]] void AwaitTheEnd()
{
    for (;;)
        ::pause();
}

// Removes every temporary file being written; from then on no write creates one. Only
// async-signal-safe calls, for the signal handler.
void RemoveTemporaries()
{
    g_bEnding.store(true);
    // A file another thread is creating is waited for, so that it is known to exist or not;
    // the wait is bounded in all, for the process to end promptly whatever the disk does.
    int nWaitsLeft = 500;
    for (TemporarySlot& slot : g_slots) {
        int state = slot.state.load();
        while (state == kCreating && nWaitsLeft-- > 0) {
            ::poll(nullptr, 0, 1);
            state = slot.state.load();
        }
        if (state == kArmed && slot.state.compare_exchange_strong(state, kRemoving))
            ::unlink(slot.name);
    }
}

extern "C" void RemoveTemporariesAndEnd(int nSignal)
{
    // Where the raised signal strikes only once this returns (under ThreadSanitizer), the code
    // the signal interrupted runs on for a moment and finds errno as it left it.
    const int nSavedErrno = errno;
    RemoveTemporaries();
    // The process ends the way the signal ends it when nothing handles it; the signal, blocked
    // while its handler runs, strikes as soon as it is let through.
    ::signal(nSignal, SIG_DFL);
    ::raise(nSignal);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, nSignal);
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    errno = nSavedErrno;
}

// Once for the process: the handler removes the temporary files whichever of the signals ends
// it, and a size limit makes a write fail with EFBIG, to be reported, instead of ending it.
void InstallProcessHandling()
{
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action {};
        action.sa_handler = RemoveTemporariesAndEnd;
        sigemptyset(&action.sa_mask);
        for (const int nSignal : kCleanupSignals)
            sigaddset(&action.sa_mask, nSignal);
        for (const int nSignal : kCleanupSignals) {
            struct sigaction current {};
            // An ignored signal ends nothing, and one the program handles is its handler's to decide.
            if (::sigaction(nSignal, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) &&
                current.sa_handler == SIG_DFL)
                ::sigaction(nSignal, &action, nullptr);
        }
        struct sigaction sizeLimit {};
        if (::sigaction(SIGXFSZ, nullptr, &sizeLimit) == 0 && !(sizeLimit.sa_flags & SA_SIGINFO) &&
            sizeLimit.sa_handler == SIG_DFL)
            ::signal(SIGXFSZ, SIG_IGN);
    });
}

// Keeps the cleanup signals from this thread while its temporary file is being created, so
// that the handler never waits on the thread it interrupted.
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

// One write's slot in the table, taken for the life of the object.
class SlotClaim {
public:
    SlotClaim()
    {
        g_freeSlots.acquire();
        for (;;) {
            for (TemporarySlot& slot : g_slots) {
                int state = kFree;
                if (slot.state.compare_exchange_strong(state, kClaimed)) {
                    m_pSlot = &slot;
                    return;
                }
            }
        }
    }
    ~SlotClaim()
    {
        m_pSlot->state.store(kFree);
        g_freeSlots.release();
    }
    SlotClaim(const SlotClaim&) = delete;
    SlotClaim& operator=(const SlotClaim&) = delete;

    // Names the file about to be created; name is shorter than PATH_MAX.
    void Creating(const std::string& name)
    {
        std::memcpy(m_pSlot->name, name.c_str(), name.size() + 1);
        // Either the handler sees the slot creating and waits for it, or this sees the handler.
        m_pSlot->state.store(kCreating);
        if (g_bEnding.load()) {
            m_pSlot->state.store(kClaimed);
            AwaitTheEnd();
        }
    }
    void Armed() { m_pSlot->state.store(kArmed); }
    // The file of the slot's name is gone, renamed into place or removed, or was never made;
    // should the handler have taken the slot over, the process is ending.
    void Gone()
    {
        int state = m_pSlot->state.load();
        if (state == kRemoving || !m_pSlot->state.compare_exchange_strong(state, kClaimed))
            AwaitTheEnd();
    }

private:
    TemporarySlot* m_pSlot = nullptr;
};

// The temporary file: created beside the target, removed unless renamed into place, and
// removed by the cleanup signals while it exists.
class TemporaryFile {
public:
    ~TemporaryFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        Remove();
    }
    TemporaryFile() = default;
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
            if (const int nFault = file_faults::ErrnoFor(FileStep::Open))
                return nFault;
            // The system takes no longer path, and the slot holds none.
            if (name.size() >= PATH_MAX)
                return ENAMETOOLONG;
            const SignalBlock block;
            m_slot.Creating(name);
            const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
            if (fd < 0) {
                const int nError = errno;
                m_slot.Gone();
                if (nError == EEXIST)
                    continue;
                return nError;
            }
            m_slot.Armed();
            m_fd = fd;
            m_name = name;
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
        if (const int nFault = file_faults::ErrnoFor(FileStep::Rename))
            return nFault;
        if (::rename(m_name.c_str(), target.c_str()) != 0)
            return errno;
        m_name.clear();
        m_slot.Gone();
        return 0;
    }

private:
    static unsigned RandomNumber()
    {
        unsigned value = 0;
        if (::getrandom(&value, sizeof value, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof value))
            return value;
        thread_local std::minstd_rand fallback(
            static_cast<unsigned>(::getpid()) ^ static_cast<unsigned>(::time(nullptr)) ^
            static_cast<unsigned>(std::hash<std::thread::id>()(std::this_thread::get_id())));
        return static_cast<unsigned>(fallback());
    }

    void Remove()
    {
        if (m_name.empty())
            return;
        ::unlink(m_name.c_str());
        m_name.clear();
        m_slot.Gone();
    }

    SlotClaim m_slot;
    int m_fd = -1;
    std::string m_name;
};

// Writes all of contents, piece by piece, through interruptions and short writes; the errno or 0.
int WriteAll(int fd, std::string_view contents)
{
    std::size_t nDone = 0;
    while (nDone < contents.size()) {
        std::size_t nPiece = std::min(kChunk, contents.size() - nDone);
        ssize_t nWritten;
        if (const int nFault = file_faults::ErrnoFor(FileStep::Write)) {
            errno = nFault;
            nWritten = -1;
        } else {
            if (file_faults::ErrnoFor(FileStep::ShortWrite))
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

FileResult Write(const std::string& path, std::string_view contents, bool bSync)
{
    std::string target;
    if (FileResult resolved = AfxResolveWriteTarget(path, target); !resolved)
        return resolved;

    AfxPrepareFileWrites();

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
    int nSync = file_faults::ErrnoFor(FileStep::Sync);
    if (nSync == 0 && bSync && ::fsync(temporary.Descriptor()) != 0)
        nSync = errno;
    if (nSync != 0)
        return SystemFailure(nSync);
    if (const int nError = temporary.Close())
        return SystemFailure(nError);
    if (const int nError = temporary.RenameOver(target))
        return SystemFailure(nError);
    if (const int nError = bSync ? SyncFolder(FolderOf(target)) : 0)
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
            return FileResult::Failure(file_words::ReasonOfErrno(errno), FileFailure::System);
        }
        if (!S_ISLNK(info.st_mode)) {
            // The rename would put a plain file in place of a pipe, a device or a directory.
            if (!S_ISREG(info.st_mode))
                return FileResult::Failure(file_words::ReasonOfKind(info.st_mode), FileFailure::Target);
            // The rename needs only the folder, yet a file its owner made read-only is refused,
            // as the shell's ">" and cp refuse it.
            if (::faccessat(AT_FDCWD, current.c_str(), W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EPERM))
                return FileResult::Failure(file_words::ReasonOfErrno(errno), FileFailure::Target);
            rTarget = current;
            return FileResult::Success();
        }
        if (nLinks == kMaxLinks)
            return FileResult::Failure(file_words::ReasonOfErrno(ELOOP), FileFailure::Target);
        std::error_code error;
        const std::filesystem::path link = std::filesystem::read_symlink(current, error);
        if (error)
            return FileResult::Failure(file_words::ReasonOfErrno(error.value()), FileFailure::System);
        // The temporary file goes beside the file the link names, so the rename replaces that
        // file and leaves the link a link.
        current = link.is_absolute() ? link.string() : (std::filesystem::path(FolderOf(current)) / link).string();
    }
}

void AfxAbandonFileWrites()
{
    RemoveTemporaries();
}

void AfxPrepareFileWrites()
{
    InstallProcessHandling();
}

FileResult AfxWriteFile(const std::string& path, std::string_view contents)
{
    FileResult result = Write(path, contents, true);
    if (!result && g_bEnding.load())
        AwaitTheEnd();
    return result;
}

FileResult AfxWriteCacheFile(const std::string& path, std::string_view contents)
{
    FileResult result = Write(path, contents, false);
    if (!result && g_bEnding.load())
        AwaitTheEnd();
    return result;
}
