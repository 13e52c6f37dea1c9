// Writes 8-bit RGB PNG files (colour type 2) from 32-bit pixels, quickly: every row gets the
// "Up" filter and the data a compressor made for rows that filter to nearly all zeros, as the
// rows of plots of large flat areas do. Large images are compressed in bands on several threads.
// Every file says its colours are sRGB and its pixels 96 to the inch (sRGB and pHYs chunks).
#pragma once

#include <cstddef>
#include <functional>

// Receives the file in pieces, in order; returns false to stop the encoding.
using PngSink = std::function<bool(const unsigned char* data, std::size_t size)>;

// The pixels are 32-bit words 0xAARRGGBB in native byte order (alpha is ignored), width words
// per row, rows stride bytes apart from the top. False if the size is not positive, zlib
// fails or the sink refuses a piece. The sink is called on the calling thread only.
bool EncodePng(const unsigned char* pixels, int width, int height, std::ptrdiff_t stride, const PngSink& sink);
