#include "DocumentReadStream.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileFaultSeam.h"
#include "FileKind.h"

std::unique_ptr<DocumentReadStream> DocumentReadStream::Open(const std::string& path, FileResult& rResult)
{
    rResult = FileResult::Success();
    if (path.empty()) {
        rResult = FileResult::Failure("no file name was given");
        return nullptr;
    }
    // The kind of file is checked before anything opens it, so a FIFO's writer is never
    // released and a device is never touched.
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0) {
        rResult = FileResult::Failure(file_words::ReasonOfErrno(errno), FileFailure::System);
        return nullptr;
    }
    if (!S_ISREG(named.st_mode)) {
        rResult = FileResult::Failure(file_words::ReasonOfKind(named.st_mode), FileFailure::Target);
        return nullptr;
    }
    // Should the path be swapped for a FIFO in between, O_NONBLOCK still keeps open() from
    // waiting, and the descriptor is checked again below.
    const int nFault = file_faults::ErrnoFor(FileStep::OpenForReading);
    const int fd = nFault != 0 ? -1 : ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        rResult = FileResult::Failure(file_words::ReasonOfErrno(nFault != 0 ? nFault : errno), FileFailure::System);
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        rResult = FileResult::Failure(file_words::ReasonOfErrno(errno), FileFailure::System);
        ::close(fd);
        return nullptr;
    }
    if (!S_ISREG(info.st_mode)) {
        rResult = FileResult::Failure(file_words::ReasonOfKind(info.st_mode), FileFailure::Target);
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<DocumentReadStream>(new DocumentReadStream(fd));
}

DocumentReadStream::~DocumentReadStream()
{
    ::close(m_fd);
}

UINT DocumentReadStream::Read(void* lpBuf, UINT nMax)
{
    for (;;) {
        const ssize_t nRead = ::read(m_fd, lpBuf, nMax);
        if (nRead >= 0)
            return static_cast<UINT>(nRead);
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
