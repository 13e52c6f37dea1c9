// A loading or storing archive over a byte stream, handed to Serialize.
#pragma once

#include "platform/AfxTypes.h"

class CArchive {
public:
    enum Mode { store = 0, load = 1 };

    // The bytes an archive reads or writes; the framework supplies one per file.
    class Stream {
    public:
        virtual ~Stream() = default;
        // Reads up to nMax bytes; returns how many were read, 0 at the end.
        virtual UINT Read(void* lpBuf, UINT nMax) = 0;
        virtual BOOL Write(const void* lpBuf, UINT nMax) = 0;
    };

    CArchive(Stream& stream, UINT nMode);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return m_nMode == load ? TRUE : FALSE; }
    BOOL IsStoring() const { return m_nMode == store ? TRUE : FALSE; }

    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);
    // TRUE once a write has failed; the save then reports the failure.
    BOOL HasFailed() const { return m_bFailed; }

private:
    Stream& m_stream;
    UINT m_nMode;
    BOOL m_bFailed = FALSE;
};
