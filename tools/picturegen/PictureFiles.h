// Byte-exact BMP and ICO file images, and writing a file without leaving it half-written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

class IndexedImage;
class QImage;

using Bytes = std::vector<std::uint8_t>;

// BITMAPFILEHEADER + BITMAPINFOHEADER + 16-entry palette + bottom-up 4-bit rows padded to 4 bytes.
Bytes EncodeBmp4(const IndexedImage& image);

// BITMAPFILEHEADER + BITMAPINFOHEADER + bottom-up 24-bit BGR rows padded to 4 bytes.
Bytes EncodeBmp24(const QImage& image);

// ICONDIR with one entry per image, then each image as a 4-bit XOR bitmap and a 1-bit AND mask.
Bytes EncodeIco(const std::vector<const IndexedImage*>& images);

// A PNG of the image with its mask as alpha, the format desktop icon themes read.
Bytes EncodePng(const IndexedImage& image);

// A PNG of the image with its alpha channel.
Bytes EncodePng(const QImage& image);

// Writes a temporary file beside path and renames it over path once complete, throwing
// std::runtime_error naming the path when any step fails.
void WriteFileAtomically(const std::filesystem::path& path, const Bytes& bytes);
