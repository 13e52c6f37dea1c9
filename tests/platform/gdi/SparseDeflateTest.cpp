#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include <ostream>

#include <gtest/gtest.h>
#include <zlib.h>

#include "SparseDeflate.h"

namespace {

struct Data {
    const char* name;
    std::size_t size;
};

void PrintTo(const Data& d, std::ostream* os)
{
    *os << d.name << " of " << d.size;
}

// Mostly zeros with the few other bytes of a filtered plot, runs of every length around the
// longest match, repeats far back and near the window's end, bytes of very different counts,
// and noise that does not compress.
std::vector<unsigned char> Bytes(const Data& d)
{
    const std::string name = d.name;
    std::vector<unsigned char> bytes(d.size, 0);
    std::uint32_t h = 0x12345678u;
    const auto next = [&h] {
        h ^= h << 13;
        h ^= h >> 17;
        h ^= h << 5;
        return h;
    };
    for (std::size_t i = 0; i < d.size; ++i) {
        if (name == "noise") {
            bytes[i] = static_cast<unsigned char>(next());
        } else if (name == "sparse") {
            bytes[i] = next() % 97 == 0 ? static_cast<unsigned char>(next() % 7 + 1) : 0;
        } else if (name == "zero_runs_of_every_length") {
            // Runs of 1 to 300 zeros, each after one byte that is not.
            bytes[i] = 0;
        } else if (name == "far_repeats") {
            // A block of noise, then zeros up to beyond the window's reach, then the block again.
            const std::size_t period = 32768 + 100;
            bytes[i] = i % period < 200 ? static_cast<unsigned char>((i % period) * 31 + 7) : 0;
        } else if (name == "skewed") {
            // Byte k + 1 about half as often as byte k: a Huffman code of over 15 bits, cut down.
            bytes[i] = static_cast<unsigned char>(std::countr_zero(next() | 0x80000000u) + 1);
        } else if (name == "repeated_pixels") {
            bytes[i] = static_cast<unsigned char>(i % 3 == 0 ? 0x20 : i % 3 == 1 ? 0x40 : 0);
        }
    }
    if (name == "zero_runs_of_every_length") {
        for (std::size_t at = 0, run = 1; at < d.size; at += run + 1, run = run % 300 + 1) {
            bytes[at] = 0xAB;
        }
    }
    return bytes;
}

std::string Inflate(const std::vector<unsigned char>& stream, std::size_t expected, int& rStatus)
{
    std::string out(expected + 1, '\0');
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) {
        return {};
    }
    z.next_in = const_cast<unsigned char*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    rStatus = inflate(&z, Z_FINISH);
    out.resize(z.total_out);
    if (z.avail_in != 0) {
        rStatus = Z_DATA_ERROR;  // something after the stream's end
    }
    inflateEnd(&z);
    return out;
}

class SparseDeflating : public ::testing::TestWithParam<Data> {};

// Each piece compressed on its own and the pieces joined, as the PNG encoder joins its bands,
// make one raw deflate stream that zlib inflates to exactly the data and ends at the end; each
// piece's Adler-32 is zlib's.
TEST_P(SparseDeflating, JoinedPiecesInflateToTheData)
{
    const Data d = GetParam();
    const std::vector<unsigned char> bytes = Bytes(d);
    SparseDeflate deflate;
    for (const std::size_t pieces : {std::size_t{1}, std::size_t{3}}) {
        std::vector<unsigned char> stream;
        const std::size_t piece = d.size / pieces;
        for (std::size_t i = 0; i < pieces; ++i) {
            const std::size_t at = i * piece;
            const std::size_t size = i + 1 == pieces ? d.size - at : piece;
            const std::uint32_t adler = deflate.Compress(bytes.data() + at, size, i + 1 == pieces, stream);
            EXPECT_EQ(adler, adler32(1, bytes.data() + at, static_cast<uInt>(size))) << "piece " << i;
        }
        int status = Z_OK;
        const std::string out = Inflate(stream, d.size, status);
        EXPECT_EQ(status, Z_STREAM_END) << pieces << " pieces";
        EXPECT_TRUE(out == std::string(bytes.begin(), bytes.end())) << pieces << " pieces";
        // Stored blocks bound what data that does not compress may grow to.
        EXPECT_LE(stream.size(), d.size + d.size / 1000 + 32 * pieces) << pieces << " pieces";
    }
}

INSTANTIATE_TEST_SUITE_P(Data, SparseDeflating,
                         ::testing::Values(Data{"sparse", 200000}, Data{"zero_runs_of_every_length", 100000},
                                           Data{"far_repeats", 140000}, Data{"repeated_pixels", 5000},
                                           Data{"noise", 150000}, Data{"skewed", 400000}, Data{"sparse", 1},
                                           Data{"noise", 5}),
                         [](const ::testing::TestParamInfo<Data>& info) {
                             return std::string(info.param.name) + "_" + std::to_string(info.param.size);
                         });

// A piece that is not the last ends so that more may follow: zlib reads all of it and waits
// for more, and an empty piece is a valid piece too.
TEST(SparseDeflate, EndsAPieceThatIsNotTheLastOnAByteBoundaryWithNothingMissing)
{
    const std::vector<unsigned char> zeros(70000, 0);
    SparseDeflate deflate;
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{259}, zeros.size()}) {
        std::vector<unsigned char> stream;
        deflate.Compress(zeros.data(), size, false, stream);
        ASSERT_GE(stream.size(), 4u);
        EXPECT_EQ(std::vector<unsigned char>(stream.end() - 4, stream.end()),
                  (std::vector<unsigned char>{0x00, 0x00, 0xff, 0xff}));
        int status = Z_OK;
        const std::string out = Inflate(stream, size, status);
        EXPECT_EQ(status, Z_BUF_ERROR) << size << " bytes: the stream goes on";
        EXPECT_EQ(out, std::string(size, '\0')) << size << " bytes";
    }
    // Zeros compress to next to nothing.
    std::vector<unsigned char> stream;
    deflate.Compress(zeros.data(), zeros.size(), true, stream);
    EXPECT_LT(stream.size(), 200u);
}

}  // namespace
