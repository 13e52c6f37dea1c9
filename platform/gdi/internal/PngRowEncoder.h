// The PNG encoder's parts for the framework's export and for tests (private to the framework):
// the encoder that takes a picture a block of rows at a time, and how it shares large images
// out among threads.
#pragma once

#include <cstddef>
#include <memory>

#include "PngEncoder.h"

// How the rows are shared out for compression. With one thread the image is one deflate stream;
// with more, every band of bandRows rows (the last may be shorter) is a stream of its own, ended
// on a byte boundary, so the bands join into one zlib stream in the file whichever thread
// compressed them. The file then differs from the one-stream file but holds the same pixels.
struct PngBanding {
    unsigned threads = 1;
    int bandRows = 0;
};

// From this many pixels on, images are compressed on several threads. Below it two threads
// would save at most 2 ms (1 ms at 800 x 600, 2 ms at 1024 x 768, a few per cent of a run),
// and the image data of files up to this size, the window's among them, stays one stream, byte
// for byte as it always was.
inline constexpr long long kPngParallelPixels = 1000000;

// The banding EncodePng uses: one thread below kPngParallelPixels, else one thread per core, at
// most four (a 4K plot compresses in 1.5 ms on four, hardly faster on more, at a higher cost).
PngBanding PngBandingFor(int width, int height);

// Bands of about half a megabyte of filtered rows for the given number of threads.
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
    // which may be null only at the top or on one thread; count must be a BlockRows value unless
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
