/*
 * Opens regular files for loading and gathers the bytes of a save in memory. Open checks the path
 * before and after opening it, and hands out a stream only when both checks find a regular file;
 * otherwise the caller gets nullptr and a complete sentence to show. The two stream classes each
 * work one way: the reader refuses writes, and the buffer has nothing to read.
 */
#include "platform/DocumentFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Quoted(const std::string& path)
{
    return "\"" + path + "\"";
}

std::string ReasonOfErrno(int nError)
{
    switch (nError) {
    case ENOENT:
        return "the file does not exist";
    case EACCES:
    case EPERM:
        return "permission denied";
    case EISDIR:
        return "it is a directory";
    case ENOTDIR:
        return "a part of the path is not a directory";
    case ENAMETOOLONG:
        return "the name is too long";
    case ELOOP:
        return "too many symbolic links";
    default:
        return std::strerror(nError);
    }
}

std::string KindOfSpecialFile(mode_t mode)
{
    if (S_ISDIR(mode))
        return "it is a directory";
    if (S_ISFIFO(mode))
        return "it is a pipe, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "it is a device, not a regular file";
    if (S_ISSOCK(mode))
        return "it is a socket, not a regular file";
    return "it is not a regular file";
}

}  // namespace

std::unique_ptr<DocumentReadStream> DocumentReadStream::Open(const std::string& path, std::string& rError)
{
    const std::string prefix = "Cannot open " + Quoted(path) + ": ";
    if (path.empty()) {
        rError = "Cannot open a document without a file name.";
        return nullptr;
    }
    // The kind of file is checked before anything opens it, so a FIFO's writer is never
    // released and a device is never touched.
    struct stat named {};
    // stat() follows symbolic links, so a link is judged by the file it leads to.
    if (::stat(path.c_str(), &named) != 0) {
        rError = prefix + ReasonOfErrno(errno) + ".";
        return nullptr;
    }
    if (!S_ISREG(named.st_mode)) {
        rError = prefix + KindOfSpecialFile(named.st_mode) + ".";
        return nullptr;
    }
    // Should the path be swapped for a FIFO in between, O_NONBLOCK still keeps open() from
    // waiting, and the descriptor is checked again below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        rError = prefix + ReasonOfErrno(errno) + ".";
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // The message is built before close(), which may itself change errno.
        rError = prefix + ReasonOfErrno(errno) + ".";
        ::close(fd);
        return nullptr;
    }
    if (!S_ISREG(info.st_mode)) {
        rError = prefix + KindOfSpecialFile(info.st_mode) + ".";
        ::close(fd);
        return nullptr;
    }
    // From here the stream owns the descriptor and closes it when destroyed. The constructor is
    // private, so std::make_unique could not call it. The size is the one found at opening and
    // does not follow later changes.
    return std::unique_ptr<DocumentReadStream>(new DocumentReadStream(fd, static_cast<std::int64_t>(info.st_size)));
}

DocumentReadStream::~DocumentReadStream()
{
    ::close(m_fd);
}

UINT DocumentReadStream::Read(void* lpBuf, UINT nMax)
{
    for (;;) {
        // May give fewer bytes than asked for; 0 is the end of the file.
        const ssize_t nRead = ::read(m_fd, lpBuf, nMax);
        if (nRead >= 0)
            return static_cast<UINT>(nRead);
        // A read interrupted by a signal is tried again. Any other error returns 0, just as the
        // end of the file does, so only HasFailed tells the two apart.
        if (errno != EINTR) {
            m_bFailed = TRUE;
            return 0;
        }
    }
}

BOOL DocumentReadStream::Write(const void*, UINT)
{
    return FALSE;
}

UINT DocumentWriteBuffer::Read(void*, UINT)
{
    return 0;
}

BOOL DocumentWriteBuffer::Write(const void* lpBuf, UINT nMax)
{
    const auto* pBytes = static_cast<const std::uint8_t*>(lpBuf);
    // Appends, so several writes by Serialize end up joined in the order they were made.
    m_bytes.insert(m_bytes.end(), pBytes, pBytes + nMax);
    return TRUE;
}
