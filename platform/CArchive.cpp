/*
 * Forwards bytes to the stream only in the archive's own direction; a call the other way does
 * nothing.
 */
#include "platform/CArchive.h"

CArchive::CArchive(Stream& stream, UINT nMode) : m_stream(stream), m_nMode(nMode) {}

UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    if (!IsLoading() || !lpBuf || nMax == 0)
        return 0;
    return m_stream.Read(lpBuf, nMax);
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    if (!IsStoring() || nMax == 0)
        return;
    // The flag stays set, so one failed write marks the whole save.
    if (!lpBuf || !m_stream.Write(lpBuf, nMax))
        m_bFailed = TRUE;
}
