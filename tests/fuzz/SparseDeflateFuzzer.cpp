// The deflate compressor of the PNG bands on any bytes, cut into pieces as the bands are: zlib
// must inflate the joined pieces to exactly those bytes and end where they end, and each piece's
// Adler-32 must be zlib's. With the first byte odd, every later byte below 16 stands for that many
// times 300 zeros, so that short inputs make the long runs and far repeats of filtered rows.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <zlib.h>

#include "SparseDeflate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::vector<unsigned char> bytes;
    const bool expand = (data[0] & 1) != 0;
    for (std::size_t i = 1; i < size; ++i) {
        if (expand && data[i] < 16)
            bytes.insert(bytes.end(), static_cast<std::size_t>(data[i]) * 300, 0);
        else
            bytes.push_back(data[i]);
    }
    const std::size_t pieces = 1 + (data[0] >> 1) % 4;

    SparseDeflate deflate;
    std::vector<unsigned char> stream;
    const std::size_t piece = bytes.size() / pieces;
    for (std::size_t i = 0; i < pieces; ++i) {
        const std::size_t at = i * piece;
        const std::size_t length = i + 1 == pieces ? bytes.size() - at : piece;
        const std::uint32_t adler = deflate.Compress(bytes.data() + at, length, i + 1 == pieces, stream);
        if (adler != adler32(1, bytes.data() + at, static_cast<uInt>(length)))
            std::abort();
    }

    std::vector<unsigned char> out(bytes.size() + 1);
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return 0;
    z.next_in = stream.data();
    z.avail_in = static_cast<uInt>(stream.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int status = inflate(&z, Z_FINISH);
    const std::size_t made = z.total_out;
    const bool whole = status == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    if (!whole || made != bytes.size() || !std::equal(bytes.begin(), bytes.end(), out.begin()))
        std::abort();
    return 0;
}
