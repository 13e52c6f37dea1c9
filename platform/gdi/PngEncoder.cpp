#include "PngRowEncoder.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <utility>
#include <vector>

#include <zlib.h>

#include "BackgroundWork.h"
#include "SparseDeflate.h"

namespace {

// Of levels 1 to 3, which all encode the plot in a few milliseconds, 2 measured fastest; the
// default level 6 takes three times as long for files a fifth smaller.
constexpr int kCompressionLevel = 2;
constexpr std::size_t kChunkDataSize = 64 * 1024;
constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr unsigned char kFilterUp = 2;
// 96 pixels to the inch, rounded to whole pixels per metre as PNG counts them.
constexpr std::uint32_t kPixelsPerMetre = 3780;

// A 4K plot's bands take a quarter of a millisecond each: on four threads its export is as quick
// as on eight, and every thread more costs its start and its memory's page faults (a run on eight
// took 2 to 4 ms more processor time).
constexpr unsigned kMaxThreads = 4;
// Filtered bytes per band: enough that a band's fresh start costs nothing in size, few enough
// that the threads share the work evenly.
constexpr std::size_t kBandBytes = 512 * 1024;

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

// A block of the image's rows as they are read: 32-bit words, stride bytes apart, rows first to
// first + count, and the row above the first, which the filter reads, unless first is the top.
struct Pixels {
    const unsigned char* bits = nullptr;  // row first
    int width = 0;
    int height = 0;  // of the whole image
    int first = 0;
    int count = 0;
    std::ptrdiff_t stride = 0;
    const unsigned char* above = nullptr;
    std::size_t rgbBytes = 0;

    const unsigned char* Row(int y) const
    {
        return y < first ? above : bits + static_cast<std::ptrdiff_t>(y - first) * stride;
    }
};

// A row's pixels as red, green and blue bytes.
void ToRgb(const unsigned char* row, int width, unsigned char* rgb)
{
    for (int x = 0; x < width; ++x) {
        std::uint32_t pixel;
        std::memcpy(&pixel, row + static_cast<std::size_t>(x) * 4, sizeof pixel);
        unsigned char* out = rgb + static_cast<std::size_t>(x) * 3;
        out[0] = static_cast<unsigned char>(pixel >> 16);
        out[1] = static_cast<unsigned char>(pixel >> 8);
        out[2] = static_cast<unsigned char>(pixel);
    }
}

// Row y with the Up filter into out (the filter byte, then the row), read with the row above
// straight from the image, which must hold that row unless y is the top. Runs of pixels the same
// as the ones above, nearly all of a plot's, are passed over eight at a time as zeros.
void FilterUp(const Pixels& image, int y, unsigned char* out)
{
    out[0] = kFilterUp;
    unsigned char* filtered = out + 1;
    const unsigned char* row = image.Row(y);
    const int width = image.width;
    if (y == 0) {
        ToRgb(row, width, filtered);
        return;
    }
    const unsigned char* above = image.Row(y - 1);
    std::memset(filtered, 0, image.rgbBytes);
    constexpr int kRun = 8;
    for (int x = 0; x < width;) {
        const std::size_t at = static_cast<std::size_t>(x) * 4;
        if (x + kRun <= width && std::memcmp(row + at, above + at, kRun * 4) == 0) {
            x += kRun;
            continue;
        }
        std::uint32_t pixel;
        std::uint32_t up;
        std::memcpy(&pixel, row + at, sizeof pixel);
        std::memcpy(&up, above + at, sizeof up);
        unsigned char* rgb = filtered + static_cast<std::size_t>(x) * 3;
        rgb[0] = static_cast<unsigned char>((pixel >> 16) - (up >> 16));
        rgb[1] = static_cast<unsigned char>((pixel >> 8) - (up >> 8));
        rgb[2] = static_cast<unsigned char>(pixel - up);
        ++x;
    }
}

// The filtered rows of an image compressed whole, one after another, each row kept as bytes for
// the next: the row above a block is not at hand there.
class RowFilter {
public:
    explicit RowFilter(const Pixels& image)
        : m_image(image),
          m_previous(image.rgbBytes),
          m_current(image.rgbBytes),
          m_filtered(image.rgbBytes + 1)
    {
        m_filtered[0] = kFilterUp;
    }

    // Starts at row first: the row above it is read again, or is zero above the top. A filter that
    // goes on from one block to the next needs no new start: it keeps the last row it filtered.
    void Start(int first)
    {
        if (first > 0) {
            ToRgb(m_image.Row(first - 1), m_image.width, m_previous.data());
        } else {
            std::fill(m_previous.begin(), m_previous.end(), static_cast<unsigned char>(0));
        }
    }

    // Row y with its filter byte; rows must come in order from the start.
    const std::vector<unsigned char>& Filter(int y)
    {
        ToRgb(m_image.Row(y), m_image.width, m_current.data());
        // Up: each byte minus the one above it, modulo 256. The pointers are local so that the
        // byte stores, which may alias anything, do not reload them on every byte.
        const unsigned char* current = m_current.data();
        const unsigned char* previous = m_previous.data();
        unsigned char* filtered = m_filtered.data() + 1;
        const std::size_t count = m_image.rgbBytes;
        for (std::size_t i = 0; i < count; ++i) {
            filtered[i] = static_cast<unsigned char>(current[i] - previous[i]);
        }
        m_current.swap(m_previous);
        return m_filtered;
    }

private:
    const Pixels& m_image;
    std::vector<unsigned char> m_previous;
    std::vector<unsigned char> m_current;
    std::vector<unsigned char> m_filtered;
};

// Collects the compressed data and hands each full buffer on as an IDAT chunk.
class IdatChunks {
public:
    explicit IdatChunks(const PngSink& sink) : m_sink(sink), m_buffer(kChunkDataSize) {}

    unsigned char* Space() { return m_buffer.data() + m_used; }
    std::size_t SpaceLeft() const { return m_buffer.size() - m_used; }

    // Takes count bytes written into Space(); a full buffer becomes a chunk.
    bool Filled(std::size_t count)
    {
        m_used += count;
        if (m_used < m_buffer.size()) {
            return true;
        }
        m_used = 0;
        return WriteChunk(m_sink, "IDAT", m_buffer.data(), m_buffer.size());
    }

    bool Append(const unsigned char* data, std::size_t size)
    {
        while (size > 0) {
            const std::size_t part = std::min(size, SpaceLeft());
            std::memcpy(Space(), data, part);
            data += part;
            size -= part;
            if (!Filled(part)) {
                return false;
            }
        }
        return true;
    }

    // The rest, if any, as the last chunk.
    bool Finish() { return m_used == 0 || WriteChunk(m_sink, "IDAT", m_buffer.data(), std::exchange(m_used, 0)); }

private:
    const PngSink& m_sink;
    std::vector<unsigned char> m_buffer;
    std::size_t m_used = 0;
};

// Owns the zlib stream of an image compressed whole, at the encoder's level.
class Deflater {
public:
    Deflater() { m_ready = deflateInit(&m_stream, kCompressionLevel) == Z_OK; }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;
    ~Deflater()
    {
        if (m_ready) {
            deflateEnd(&m_stream);
        }
    }

    bool Ready() const { return m_ready; }

    // Feeds size bytes with the given flush; output goes to room(), which returns where and how
    // much may be written, and then to used(count) with what was.
    template <typename Room, typename Used>
    bool Deflate(const unsigned char* data, std::size_t size, int flush, Room&& room, Used&& used)
    {
        // zlib reads through a non-const pointer but leaves the input untouched.
        m_stream.next_in = const_cast<unsigned char*>(data);
        m_stream.avail_in = static_cast<uInt>(size);
        for (;;) {
            const auto [out, space] = room();
            m_stream.next_out = out;
            m_stream.avail_out = static_cast<uInt>(space);
            const int status = deflate(&m_stream, flush);
            if (status == Z_STREAM_ERROR) {
                return false;
            }
            // A flush is complete when zlib leaves room unused; plain input once it is all taken.
            const bool done = flush == Z_FINISH     ? status == Z_STREAM_END
                              : flush == Z_NO_FLUSH ? m_stream.avail_in == 0
                                                    : m_stream.avail_in == 0 && m_stream.avail_out > 0;
            if (!used(space - m_stream.avail_out)) {
                return false;
            }
            if (done) {
                return true;
            }
        }
    }

private:
    z_stream m_stream{};
    bool m_ready = false;
};

// The whole image as one zlib stream, as small images have always been written, fed a block of
// rows at a time; zlib's output does not depend on how its input is divided.
class OneStream {
public:
    OneStream(const Pixels& block, IdatChunks& idat) : m_deflater(), m_rows(block), m_idat(idat)
    {
        m_rows.Start(0);
    }

    bool Ready() const { return m_deflater.Ready(); }

    bool Add(const Pixels& block)
    {
        const auto room = [this] { return std::pair(m_idat.Space(), m_idat.SpaceLeft()); };
        const auto used = [this](std::size_t count) { return m_idat.Filled(count); };
        for (int y = block.first; y < block.first + block.count; ++y) {
            const std::vector<unsigned char>& filtered = m_rows.Filter(y);
            if (!m_deflater.Deflate(filtered.data(), filtered.size(), Z_NO_FLUSH, room, used)) {
                return false;
            }
        }
        return true;
    }

    bool Finish()
    {
        const auto room = [this] { return std::pair(m_idat.Space(), m_idat.SpaceLeft()); };
        const auto used = [this](std::size_t count) { return m_idat.Filled(count); };
        return m_deflater.Deflate(nullptr, 0, Z_FINISH, room, used) && m_idat.Finish();
    }

private:
    Deflater m_deflater;
    RowFilter m_rows;
    IdatChunks& m_idat;
};

// One band's compressed rows, waiting for their turn in the file.
struct Band {
    std::vector<unsigned char> data;
    uLong adler = 0;
    std::size_t length = 0;  // filtered bytes in
    bool done = false;
    bool failed = false;
    std::exception_ptr error;
};

// What each thread needs to compress bands: room for a band's filtered rows and a compressor.
class BandCompressor {
public:
    explicit BandCompressor(const Pixels& image) : m_image(image) {}

    // Rows first to last (exclusive) as raw deflate data ending on a byte boundary, or with the
    // final block when the band is the image's last.
    void Compress(int first, int last, bool final, Band& band)
    {
        const std::size_t rowBytes = m_image.rgbBytes + 1;
        m_filtered.resize(rowBytes * static_cast<std::size_t>(last - first));
        for (int y = first; y < last; ++y) {
            FilterUp(m_image, y, m_filtered.data() + static_cast<std::size_t>(y - first) * rowBytes);
        }
        band.length = m_filtered.size();
        band.adler = m_deflate.Compress(m_filtered.data(), m_filtered.size(), final, band.data);
    }

private:
    const Pixels& m_image;
    std::vector<unsigned char> m_filtered;
    SparseDeflate m_deflate;
};

// The bands of a block of rows, handed out to whichever thread asks next and collected in order.
class BandQueue {
public:
    BandQueue(const Pixels& block, int bandRows)
        : m_image(block),
          m_bandRows(bandRows),
          m_bands(static_cast<std::size_t>(block.count / bandRows + (block.count % bandRows != 0 ? 1 : 0)))
    {}

    int Count() const { return static_cast<int>(m_bands.size()); }

    // Takes the next band nobody has and compresses it; false when none is left.
    bool CompressNext(BandCompressor& compressor)
    {
        const int index = m_stop.load() ? Count() : m_next.fetch_add(1);
        if (index >= Count()) {
            return false;
        }
        const int first = m_image.first + index * m_bandRows;
        const int last = first + std::min(m_bandRows, m_image.first + m_image.count - first);
        Band band;
        try {
            compressor.Compress(first, last, last == m_image.height, band);
        } catch (...) {
            band.failed = true;
            band.error = std::current_exception();
        }
        band.done = true;
        {
            const std::lock_guard lock(m_mutex);
            m_bands[static_cast<std::size_t>(index)] = std::move(band);
        }
        m_finished.notify_all();
        return true;
    }

    // Band index once it is done, compressing others meanwhile while any are left.
    Band Take(int index, BandCompressor& compressor)
    {
        std::unique_lock lock(m_mutex);
        Band& band = m_bands[static_cast<std::size_t>(index)];
        while (!band.done) {
            lock.unlock();
            if (!CompressNext(compressor)) {
                lock.lock();
                m_finished.wait(lock, [&band] { return band.done; });
                break;
            }
            lock.lock();
        }
        return std::move(band);
    }

    // No more bands are handed out; those being compressed are finished.
    void Stop() { m_stop.store(true); }

private:
    const Pixels& m_image;
    const int m_bandRows;
    std::vector<Band> m_bands;
    std::atomic<int> m_next{0};
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::condition_variable m_finished;
};

// The start of the zlib stream the bands join into: zlib's header for the level.
bool WriteBandsHeader(IdatChunks& idat)
{
    // Deflate with a 32 KiB window; the level field says "fast", as zlib writes it for level 2.
    constexpr unsigned kMethod = 0x78;
    constexpr unsigned kFlags = (1u << 6) + 31 - ((kMethod << 8) + (1u << 6)) % 31;
    const unsigned char header[] = {kMethod, kFlags};
    return idat.Append(header, sizeof header);
}

// The bands of a block in order, the Adler-32 of all the filtered rows so far put together from
// each band's.
bool WriteBands(BandQueue& queue, BandCompressor& compressor, IdatChunks& idat, uLong& rAdler)
{
    for (int index = 0; index < queue.Count(); ++index) {
        Band band = queue.Take(index, compressor);
        if (band.error) {
            std::rethrow_exception(band.error);
        }
        if (band.failed || !idat.Append(band.data.data(), band.data.size())) {
            return false;
        }
        rAdler = adler32_combine(rAdler, band.adler, static_cast<z_off_t>(band.length));
    }
    return true;
}

// The end of the joined stream: the Adler-32 of all the rows.
bool WriteBandsTrailer(IdatChunks& idat, uLong adler)
{
    std::array<unsigned char, 4> trailer{};
    PutBigEndian(trailer.data(), static_cast<std::uint32_t>(adler));
    return idat.Append(trailer.data(), trailer.size()) && idat.Finish();
}

bool EncodeBands(const Pixels& block, const PngBanding& banding, IdatChunks& idat, uLong& rAdler)
{
    BandQueue queue(block, banding.bandRows);
    // This thread's share is set up first, so that helpers starting cannot take the memory it needs.
    BandCompressor compressor(block);
    const unsigned helpers = std::min(std::max(banding.threads, 1u), static_cast<unsigned>(queue.Count())) - 1;
    const auto help = [&queue, &block] {
        try {
            BandCompressor helper(block);
            // A helper without the memory to set up leaves its bands to the others.
            while (queue.CompressNext(helper)) {}
        } catch (const std::bad_alloc&) {}
    };
    // Declared after the queue, so the helpers are waited for before it goes. Each compresses
    // bands off this thread because a large image's deflate dominates the export's time.
    std::vector<background::Job> helperJobs;
    try {
        helperJobs.reserve(helpers);
        for (unsigned i = 0; i < helpers; ++i) {
            background::Job job = background::Start([&help](std::stop_token) { help(); });
            // Fewer threads than asked for (the system is out of them or of memory for their
            // stacks): those started and this one do the work.
            if (!job)
                break;
            helperJobs.push_back(std::move(job));
        }
    } catch (const std::bad_alloc&) {}
    struct StopOnExit {
        BandQueue& queue;
        ~StopOnExit() { queue.Stop(); }
    } stopOnExit{queue};
    return WriteBands(queue, compressor, idat, rAdler);
}

// The signature and the chunks before the image data.
bool WriteHead(const PngSink& sink, int width, int height)
{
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
    // The pixels are sRGB, as the window shows them (rendering intent perceptual), and each is
    // one pixel of the 96-dpi screen the plot is laid out for: 3780 to the metre.
    constexpr unsigned char kPerceptual = 0;
    std::array<unsigned char, 9> density{};
    PutBigEndian(density.data(), kPixelsPerMetre);
    PutBigEndian(density.data() + 4, kPixelsPerMetre);
    density[8] = 1;  // the unit is the metre
    return WriteChunk(sink, "sRGB", &kPerceptual, 1) && WriteChunk(sink, "pHYs", density.data(), density.size());
}

}  // namespace

PngBanding PngBandingFor(int width, int height)
{
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height < kPngParallelPixels) {
        return PngBandingOn(1, width, height);
    }
    return PngBandingOn(std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads), width, height);
}

PngBanding PngBandingOn(unsigned threads, int width, int height)
{
    if (width <= 0 || height <= 0) {
        return PngBanding{threads, 1};
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3 + 1;
    return PngBanding{
        threads, static_cast<int>(std::clamp<std::size_t>(kBandBytes / rowBytes, 1, static_cast<std::size_t>(height)))};
}

// What one file's encoding keeps from block to block.
struct PngRowEncoder::State {
    State(int width, int height, PngSink sinkIn, const PngBanding& bandingIn)
        : sink(std::move(sinkIn)),
          banding(bandingIn),
          idat(sink)
    {
        block.width = width;
        block.height = height;
        block.rgbBytes = static_cast<std::size_t>(width > 0 ? width : 0) * 3;
    }

    PngSink sink;
    PngBanding banding;
    IdatChunks idat;
    Pixels block;
    int next = 0;  // the first row not yet taken
    bool failed = false;
    uLong adler = adler32(0L, Z_NULL, 0);
    std::unique_ptr<OneStream> oneStream;
};

PngRowEncoder::PngRowEncoder(int width, int height, PngSink sink)
    : PngRowEncoder(width, height, std::move(sink), PngBandingFor(width, height))
{
}

PngRowEncoder::PngRowEncoder(int width, int height, PngSink sink, const PngBanding& banding)
    : m_state(std::make_unique<State>(width, height, std::move(sink), banding))
{
    // A filtered row goes to zlib in one call, so it must fit zlib's input count.
    m_state->failed = width <= 0 || height <= 0 || m_state->block.rgbBytes >= std::numeric_limits<uInt>::max();
}

PngRowEncoder::~PngRowEncoder() = default;

int PngRowEncoder::BlockRows(int atLeast) const
{
    const int step = m_state->banding.bandRows > 0 ? m_state->banding.bandRows : 1;
    const int left = std::max(0, m_state->block.height - m_state->next);
    const long long rows = (std::max(atLeast, 1) + static_cast<long long>(step) - 1) / step * step;
    return static_cast<int>(std::min<long long>(rows, left));
}

bool PngRowEncoder::AddRows(const unsigned char* pixels, int count, std::ptrdiff_t stride,
                            const unsigned char* rowAbove)
{
    State& state = *m_state;
    Pixels& block = state.block;
    const bool banded = state.banding.bandRows > 0;
    const int step = std::max(1, state.banding.bandRows);
    const bool last = count == block.height - state.next;
    if (state.failed || !pixels || count <= 0 || count > block.height - state.next ||
        (state.next > 0 && !rowAbove && banded) || (banded && !last && count % step != 0)) {
        state.failed = true;
        return false;
    }
    if (state.next == 0 &&
        !(WriteHead(state.sink, block.width, block.height) && (!banded || WriteBandsHeader(state.idat)))) {
        state.failed = true;
        return false;
    }
    block.bits = pixels;
    block.first = state.next;
    block.count = count;
    block.stride = stride;
    block.above = rowAbove;
    bool added = false;
    if (banded) {
        added = EncodeBands(block, state.banding, state.idat, state.adler);
    } else {
        if (!state.oneStream) {
            state.oneStream = std::make_unique<OneStream>(block, state.idat);
        }
        added = state.oneStream->Ready() && state.oneStream->Add(block);
    }
    state.next += count;
    state.failed = !added;
    return added;
}

bool PngRowEncoder::Finish()
{
    State& state = *m_state;
    if (state.failed || state.next != state.block.height) {
        return false;
    }
    const bool ended =
        state.banding.bandRows > 0 ? WriteBandsTrailer(state.idat, state.adler) : state.oneStream->Finish();
    state.failed = true;  // nothing more may be added
    return ended && WriteChunk(state.sink, "IEND", nullptr, 0);
}

bool EncodePng(const unsigned char* pixels, int width, int height, std::ptrdiff_t stride, const PngSink& sink)
{
    return EncodePng(pixels, width, height, stride, sink, PngBandingFor(width, height));
}

bool EncodePng(const unsigned char* pixels, int width, int height, std::ptrdiff_t stride, const PngSink& sink,
               const PngBanding& banding)
{
    PngRowEncoder encoder(width, height, sink, banding);
    return encoder.AddRows(pixels, height, stride, nullptr) && encoder.Finish();
}
