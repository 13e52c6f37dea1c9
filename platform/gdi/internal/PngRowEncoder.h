// The PNG encoder's parts for the framework's export and for tests (private to the framework):
// the encoder that takes a picture a block of rows at a time, and how it shares large images
// out among threads.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "PngEncoder.h"

// A sink that appends the file to bytes, which must outlive it.
inline PngSink AppendingTo(std::string& rBytes)
{
    return [&rBytes](const unsigned char* data, std::size_t size) {
        rBytes.append(reinterpret_cast<const char*>(data), size);
        return true;
    };
}

// How the rows are shared out for compression. With bandRows 0 the image is one zlib stream,
// compressed by zlib on the calling thread; otherwise every band of bandRows rows (the last may
// be shorter) is compressed on its own, by the compressor for rows that filter to nearly all
// zeros, on up to threads threads, and ended on a byte boundary, so the bands join into one zlib
// stream in the file whichever thread compressed them. The file does not depend on the number of
// threads, and holds the same pixels as the one-stream file.
struct PngBanding {
    unsigned threads = 1;
    int bandRows = 0;
};

// The image as one zlib stream: a few per cent smaller than the bands for small pictures that
// are not flat, such as the bitmaps an SVG document holds.
inline constexpr PngBanding kPngOneStream{1, 0};

// From this many pixels on, the bands are compressed on several threads. Below it another
// thread would save less than its start costs (the window's 800 x 600 compresses in 0.6 ms).
inline constexpr long long kPngParallelPixels = 1000000;

// The banding EncodePng uses: bands on the calling thread below kPngParallelPixels, else on one
// thread per core, at most four (a 4K plot compresses in 1.5 ms on four, hardly faster on more,
// at a higher cost).
PngBanding PngBandingFor(int width, int height);

// Bands of about half a megabyte of filtered rows on the given number of threads.
PngBanding PngBandingOn(unsigned threads, int width, int height);

// Encodes a file whose rows come a block at a time from the top, so that a large picture never
// has to be in memory whole; the file is byte for byte the one EncodePng writes for the same
// pixels and banding (PngBandingFor's unless one is given). The sink is called on the calling
// thread only.
class PngRowEncoder {
public:
    PngRowEncoder(int width, int height, PngSink sink);
    PngRowEncoder(int width, int height, PngSink sink, const PngBanding& banding);
    PngRowEncoder(const PngRowEncoder&) = delete;
    PngRowEncoder& operator=(const PngRowEncoder&) = delete;
    ~PngRowEncoder();

    // The rows the next block should hold: at least atLeast, rounded up to whole bands, and no
    // more than are left.
    int BlockRows(int atLeast) const;
    // Takes the next count rows (pixels as EncodePng takes them) and the row just above them,
    // which may be null only at the top or in one stream; count must be a BlockRows value unless
    // it ends the image. False if it is not, zlib fails or the sink refuses a piece; the encoder
    // then takes nothing more.
    bool AddRows(const unsigned char* pixels, int count, std::ptrdiff_t stride, const unsigned char* rowAbove);
    // Ends the file once every row is in; false if one is missing or a piece was refused.
    bool Finish();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// EncodePng with the given banding.
bool EncodePng(const unsigned char* pixels, int width, int height, std::ptrdiff_t stride, const PngSink& sink,
               const PngBanding& banding);
