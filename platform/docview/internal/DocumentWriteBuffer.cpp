/*
 * Appends each written block to a growing byte vector; reading from this stream yields nothing.
 */
#include "DocumentWriteBuffer.h"

UINT DocumentWriteBuffer::Read(void*, UINT)
{
    return 0;
}

BOOL DocumentWriteBuffer::Write(const void* lpBuf, UINT nMax)
{
    const auto* pBytes = static_cast<const std::uint8_t*>(lpBuf);
    m_bytes.insert(m_bytes.end(), pBytes, pBytes + nMax);
    return TRUE;
}
