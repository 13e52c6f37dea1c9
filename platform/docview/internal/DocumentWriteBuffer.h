// Collects what Serialize stores, so the framework writes the file in one piece (private to
// the framework).
#pragma once

#include <cstdint>
#include <vector>

#include "CArchive.h"

class DocumentWriteBuffer : public CArchive::Stream {
public:
    UINT Read(void* lpBuf, UINT nMax) override;
    BOOL Write(const void* lpBuf, UINT nMax) override;
    const std::vector<std::uint8_t>& GetBytes() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};
