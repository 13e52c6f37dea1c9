#include "PngEncoder.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include <zlib.h>

namespace {

// Of levels 1 to 3, which all encode the plot in a few milliseconds, 2 measured fastest; the
// default level 6 takes three times as long for files a fifth smaller.
constexpr int kCompressionLevel = 2;
constexpr std::size_t kChunkDataSize = 64 * 1024;
constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr unsigned char kFilterUp = 2;

void PutBigEndian(unsigned char* out, std::uint32_t value)
{
    out[0] = static_cast<unsigned char>(value >> 24);
    out[1] = static_cast<unsigned char>(value >> 16);
    out[2] = static_cast<unsigned char>(value >> 8);
    out[3] = static_cast<unsigned char>(value);
}

// One chunk: length, type, data and the CRC over type and data.
bool WriteChunk(const PngSink& sink, const char (&type)[5], const unsigned char* data, std::size_t size)
{
    std::array<unsigned char, 8> head{};
    PutBigEndian(head.data(), static_cast<std::uint32_t>(size));
    std::memcpy(head.data() + 4, type, 4);
    uLong crc = crc32(0L, head.data() + 4, 4);
    if (size > 0) {
        crc = crc32(crc, data, static_cast<uInt>(size));
    }
    std::array<unsigned char, 4> tail{};
    PutBigEndian(tail.data(), static_cast<std::uint32_t>(crc));
    return sink(head.data(), head.size()) && (size == 0 || sink(data, size)) && sink(tail.data(), tail.size());
}

// Owns the deflate stream and hands each full buffer of compressed data on as an IDAT chunk.
class IdatWriter {
public:
    explicit IdatWriter(const PngSink& sink) : m_sink(sink), m_buffer(kChunkDataSize)
    {
        m_ready = deflateInit(&m_stream, kCompressionLevel) == Z_OK;
    }
    IdatWriter(const IdatWriter&) = delete;
    IdatWriter& operator=(const IdatWriter&) = delete;
    ~IdatWriter()
    {
        if (m_ready) {
            deflateEnd(&m_stream);
        }
    }

    bool Write(const unsigned char* data, std::size_t size) { return m_ready && Deflate(data, size, Z_NO_FLUSH); }
    bool Finish() { return m_ready && Deflate(nullptr, 0, Z_FINISH); }

private:
    bool Deflate(const unsigned char* data, std::size_t size, int flush)
    {
        // zlib reads through a non-const pointer but leaves the input untouched.
        m_stream.next_in = const_cast<unsigned char*>(data);
        m_stream.avail_in = static_cast<uInt>(size);
        for (;;) {
            m_stream.next_out = m_buffer.data() + m_used;
            m_stream.avail_out = static_cast<uInt>(m_buffer.size() - m_used);
            const int status = deflate(&m_stream, flush);
            if (status == Z_STREAM_ERROR) {
                return false;
            }
            m_used = m_buffer.size() - m_stream.avail_out;
            const bool done = flush == Z_FINISH ? status == Z_STREAM_END : m_stream.avail_in == 0;
            if (m_used == m_buffer.size() || (done && flush == Z_FINISH && m_used > 0)) {
                if (!WriteChunk(m_sink, "IDAT", m_buffer.data(), m_used)) {
                    return false;
                }
                m_used = 0;
            }
            if (done) {
                return true;
            }
        }
    }

    const PngSink& m_sink;
    std::vector<unsigned char> m_buffer;
    std::size_t m_used = 0;
    z_stream m_stream{};
    bool m_ready = false;
};

}  // namespace

bool EncodePng(const unsigned char* pixels, int width, int height, std::ptrdiff_t stride, const PngSink& sink)
{
    const std::size_t rgbBytes = static_cast<std::size_t>(width > 0 ? width : 0) * 3;
    // A filtered row goes to zlib in one call, so it must fit zlib's input count.
    if (!pixels || width <= 0 || height <= 0 || rgbBytes >= std::numeric_limits<uInt>::max()) {
        return false;
    }
    if (!sink(kSignature, sizeof kSignature)) {
        return false;
    }
    std::array<unsigned char, 13> header{};
    PutBigEndian(header.data(), static_cast<std::uint32_t>(width));
    PutBigEndian(header.data() + 4, static_cast<std::uint32_t>(height));
    header[8] = 8;   // bits per channel
    header[9] = 2;   // colour type: RGB
    header[10] = 0;  // deflate
    header[11] = 0;  // adaptive filtering
    header[12] = 0;  // no interlace
    if (!WriteChunk(sink, "IHDR", header.data(), header.size())) {
        return false;
    }

    IdatWriter idat(sink);
    std::vector<unsigned char> previous(rgbBytes, 0);
    std::vector<unsigned char> current(rgbBytes);
    std::vector<unsigned char> filtered(rgbBytes + 1);
    filtered[0] = kFilterUp;
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel;
            std::memcpy(&pixel, row + static_cast<std::size_t>(x) * 4, sizeof pixel);
            unsigned char* rgb = current.data() + static_cast<std::size_t>(x) * 3;
            rgb[0] = static_cast<unsigned char>(pixel >> 16);
            rgb[1] = static_cast<unsigned char>(pixel >> 8);
            rgb[2] = static_cast<unsigned char>(pixel);
        }
        // Up: each byte minus the one above it, modulo 256; the row above the first is zero.
        for (std::size_t i = 0; i < rgbBytes; ++i) {
            filtered[i + 1] = static_cast<unsigned char>(current[i] - previous[i]);
        }
        if (!idat.Write(filtered.data(), filtered.size())) {
            return false;
        }
        current.swap(previous);
    }
    return idat.Finish() && WriteChunk(sink, "IEND", nullptr, 0);
}
