// Reading a document file without ever blocking, and the byte buffer a save goes through.
// (Private to the framework.)
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/CArchive.h"

// A regular file opened for reading.
class DocumentReadStream : public CArchive::Stream {
public:
    // The stream, or nullptr with the one-line message naming the path in rError. Special
    // files (directories, FIFOs, devices) are refused without reading from them.
    static std::unique_ptr<DocumentReadStream> Open(const std::string& path, std::string& rError);
    ~DocumentReadStream() override;
    DocumentReadStream(const DocumentReadStream&) = delete;
    DocumentReadStream& operator=(const DocumentReadStream&) = delete;

    std::int64_t GetSize() const { return m_nSize; }
    UINT Read(void* lpBuf, UINT nMax) override;
    BOOL Write(const void* lpBuf, UINT nMax) override;
    // TRUE once a read has failed.
    BOOL HasFailed() const { return m_bFailed; }

private:
    DocumentReadStream(int fd, std::int64_t nSize) : m_fd(fd), m_nSize(nSize) {}

    int m_fd;
    std::int64_t m_nSize;
    BOOL m_bFailed = FALSE;
};

// Collects what Serialize stores; the framework writes it to the file in one piece.
class DocumentWriteBuffer : public CArchive::Stream {
public:
    UINT Read(void* lpBuf, UINT nMax) override;
    BOOL Write(const void* lpBuf, UINT nMax) override;
    const std::vector<std::uint8_t>& GetBytes() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};

// Writes bytes to a temporary file beside path and renames it over path when complete.
// FALSE with a one-line message naming the path in rError; the old file is then untouched.
BOOL AfxWriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes,
                            std::string& rError);
