// A loading or storing archive over a byte stream, handed to Serialize.
#pragma once

#include <string>
#include <string_view>

#include "AfxTypes.h"

class CArchive {
public:
    enum Mode { store = 0, load = 1 };

    // The bytes an archive reads or writes; the framework supplies one per file.
    class Stream {
    public:
        virtual ~Stream() = default;
        // Reads up to nMax bytes; returns how many were read, 0 at the end or after a failure.
        virtual UINT Read(void* lpBuf, UINT nMax) = 0;
        virtual BOOL Write(const void* lpBuf, UINT nMax) = 0;
        // TRUE once a read or write has failed.
        virtual BOOL HasFailed() const { return FALSE; }
    };

    CArchive(Stream& stream, UINT nMode);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return m_nMode == load ? TRUE : FALSE; }
    BOOL IsStoring() const { return m_nMode == store ? TRUE : FALSE; }

    // Reads nMax bytes, fewer only at the end of the file or after a failure; returns how many.
    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);
    // TRUE once a read or write has failed; the open or save then reports the failure.
    BOOL HasFailed() const { return m_bFailed || m_stream.HasFailed() ? TRUE : FALSE; }

    // Called by a loading Serialize that finds the contents unusable, before it changes
    // anything: the open then fails with reason (one clause naming no file) in its message.
    void Refuse(std::string_view reason) { m_strRefusal = reason; }
    // The reason given to Refuse, empty when the contents were accepted.
    const std::string& GetRefusal() const { return m_strRefusal; }

private:
    Stream& m_stream;
    UINT m_nMode;
    BOOL m_bFailed = FALSE;
    std::string m_strRefusal;
};
