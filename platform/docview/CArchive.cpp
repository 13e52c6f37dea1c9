#include "CArchive.h"

#include <cstdint>

CArchive::CArchive(Stream& stream, UINT nMode) : m_stream(stream), m_nMode(nMode) {}

UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    if (!IsLoading() || !lpBuf)
        return 0;
    // A stream may return fewer bytes than asked before its end, as a file read may.
    auto* pBytes = static_cast<std::uint8_t*>(lpBuf);
    UINT nRead = 0;
    while (nRead < nMax) {
        const UINT nChunk = m_stream.Read(pBytes + nRead, nMax - nRead);
        if (nChunk == 0)
            break;
        nRead += nChunk;
    }
    return nRead;
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    if (!IsStoring() || nMax == 0)
        return;
    if (!lpBuf || !m_stream.Write(lpBuf, nMax))
        m_bFailed = TRUE;
}
