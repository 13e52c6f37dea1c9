// A regular file opened for reading a document, without ever blocking (private to the framework).
#pragma once

#include <memory>
#include <string>

#include "CArchive.h"
#include "FileResult.h"

class DocumentReadStream : public CArchive::Stream {
public:
    // The stream, or nullptr with the failure in rResult, its message the reason alone (naming
    // not the path, which the caller's message does); directories, FIFOs and devices are
    // refused without reading them.
    static std::unique_ptr<DocumentReadStream> Open(const std::string& path, FileResult& rResult);
    ~DocumentReadStream() override;
    DocumentReadStream(const DocumentReadStream&) = delete;
    DocumentReadStream& operator=(const DocumentReadStream&) = delete;

    UINT Read(void* lpBuf, UINT nMax) override;
    BOOL Write(const void* lpBuf, UINT nMax) override;
    // TRUE once a read has failed.
    BOOL HasFailed() const override { return m_bFailed; }

private:
    explicit DocumentReadStream(int fd) : m_fd(fd) {}

    int m_fd;
    BOOL m_bFailed = FALSE;
};
