// A deflate compressor for data that is nearly all zero bytes, as a plot's rows are once each is
// filtered against the row above: zero runs are counted a word at a time and written as repeats
// of the byte before, the few other bytes go through a small hash of earlier four-byte strings.
// zlib's fast levels look at every zero byte several times, which was most of a 4K export's work.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class SparseDeflate {
public:
    SparseDeflate();

    // Appends size bytes of data as raw deflate data (RFC 1951) to out, starting on a byte
    // boundary with no history before it. When final, the data's last block is the stream's last;
    // otherwise the data ends on a byte boundary with an empty stored block, as zlib's sync flush
    // ends it, so more deflate data may follow it directly. Safe on any thread, one call at a time
    // per object. Returns the data's Adler-32, as zlib's adler32 gives it, which a zlib stream ends
    // with.
    std::uint32_t Compress(const unsigned char* data, std::size_t size, bool final, std::vector<unsigned char>& out);

private:
    std::vector<std::size_t> m_recent;  // the last position of each hash of four bytes
    std::vector<std::uint32_t> m_tokens;
};
