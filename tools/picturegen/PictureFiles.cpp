/*
 * Builds BMP, ICO and PNG files as byte vectors in memory, and puts finished bytes on disk through
 * a temporary file. The Put helpers only append, so the order in which an encoder calls them is
 * the layout of the file. BMP and ICO sizes and offsets are computed from RowBytes and the header
 * constants before the data is joined, so a change to what a helper emits must be matched in those
 * sums. PNG data comes from Qt instead, with the indexed overload converting its image and handing
 * it to the QImage one.
 */
#include "PictureFiles.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <system_error>

#include "IndexedImage.h"

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kPaletteSize = 16 * 4;

// Emits the low byte first whatever the host's byte order, and drops bits above the sixteenth:
// 0x1234 becomes 34 12.
void Put16(Bytes& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFFu));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFFu));
}

void Put32(Bytes& out, std::uint32_t value)
{
    Put16(out, value & 0xFFFFu);
    Put16(out, value >> 16);
}

// An 85-pixel row at 24 bits is 2040 bits; adding 31 and dividing by 32 gives 64 words, so 256
// bytes for 255 bytes of pixels.
std::uint32_t RowBytes(int width, int bitsPerPixel)
{
    // Rows are padded to whole 32-bit words.
    return ((static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(bitsPerPixel) + 31u) / 32u) * 4u;
}

void PutFileHeader(Bytes& out, std::uint32_t fileSize, std::uint32_t bitsOffset)
{
    out.push_back('B');
    out.push_back('M');
    Put32(out, fileSize);
    Put32(out, 0);
    Put32(out, bitsOffset);
}

// The height goes out positive, which tells readers that the bottom row comes first; the row loops
// count y down to match. A coloursUsed of 0 means the full palette for the depth, 16 entries at 4
// bits and none at 24.
void PutInfoHeader(Bytes& out, int width, int height, int bitsPerPixel, std::uint32_t imageSize,
                   std::uint32_t coloursUsed)
{
    Put32(out, kInfoHeaderSize);
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height));
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(bitsPerPixel));
    Put32(out, 0);  // BI_RGB, uncompressed
    Put32(out, imageSize);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, coloursUsed);
    Put32(out, 0);
}

void PutPalette(Bytes& out)
{
    // Entries are stored blue first with a zero fourth byte. The table must supply 16 of them,
    // since kPaletteSize is part of the pixel offset in EncodeBmp4.
    for (const PaletteColour& colour : kStandardPalette) {
        out.push_back(colour.b);
        out.push_back(colour.g);
        out.push_back(colour.r);
        out.push_back(0);
    }
}

void PutBits4(Bytes& out, const IndexedImage& image, bool blackWhereTransparent)
{
    const std::uint32_t rowBytes = RowBytes(image.Width(), 4);
    for (int y = image.Height() - 1; y >= 0; --y) {
        // Starting from zeros lets two pixels be ORed into one byte and leaves the padding zero.
        // Indices 10 and 3 side by side give 0xA3.
        Bytes row(rowBytes, 0);
        for (int x = 0; x < image.Width(); ++x) {
            // Under a set mask bit the screen is XORed with this colour, so it must be black there.
            const bool clear = blackWhereTransparent && image.IsTransparent(x, y);
            const std::uint8_t index = clear ? 0 : static_cast<std::uint8_t>(image.At(x, y) & 0x0Fu);
            // The left pixel of each pair is the high nibble.
            row[static_cast<std::size_t>(x / 2)] |= static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
}

// A set bit keeps the screen pixel, a clear one lets the colour through. The leftmost pixel is the
// top bit, so x = 10 sets 0x20 in byte 1.
void PutMask(Bytes& out, const IndexedImage& image)
{
    const std::uint32_t rowBytes = RowBytes(image.Width(), 1);
    for (int y = image.Height() - 1; y >= 0; --y) {
        Bytes row(rowBytes, 0);
        for (int x = 0; x < image.Width(); ++x) {
            if (image.IsTransparent(x, y))
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
}

}  // namespace

Bytes EncodeBmp4(const IndexedImage& image)
{
    const std::uint32_t imageSize = RowBytes(image.Width(), 4) * static_cast<std::uint32_t>(image.Height());
    // 14 + 40 + 64 puts the first pixel row at byte 118.
    const std::uint32_t bitsOffset = kFileHeaderSize + kInfoHeaderSize + kPaletteSize;
    Bytes out;
    PutFileHeader(out, bitsOffset + imageSize, bitsOffset);
    PutInfoHeader(out, image.Width(), image.Height(), 4, imageSize, 16);
    PutPalette(out);
    PutBits4(out, image, false);
    return out;
}

Bytes EncodeBmp24(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const std::uint32_t rowBytes = RowBytes(image.width(), 24);
    const std::uint32_t imageSize = rowBytes * static_cast<std::uint32_t>(image.height());
    // With no palette at this depth, pixels begin at byte 54.
    const std::uint32_t bitsOffset = kFileHeaderSize + kInfoHeaderSize;
    Bytes out;
    PutFileHeader(out, bitsOffset + imageSize, bitsOffset);
    PutInfoHeader(out, image.width(), image.height(), 24, imageSize, 0);
    for (int y = image.height() - 1; y >= 0; --y) {
        Bytes row(rowBytes, 0);
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const std::size_t at = static_cast<std::size_t>(x) * 3;
            row[at] = static_cast<std::uint8_t>(qBlue(pixel));
            row[at + 1] = static_cast<std::uint8_t>(qGreen(pixel));
            row[at + 2] = static_cast<std::uint8_t>(qRed(pixel));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

// Each image is encoded completely before the directory is written, because a directory entry
// needs its image's byte size and offset. The pointers are dereferenced in both loops and must not
// be null.
Bytes EncodeIco(const std::vector<const IndexedImage*>& images)
{
    std::vector<Bytes> entries;
    for (const IndexedImage* image : images) {
        const std::uint32_t xorSize = RowBytes(image->Width(), 4) * static_cast<std::uint32_t>(image->Height());
        const std::uint32_t andSize = RowBytes(image->Width(), 1) * static_cast<std::uint32_t>(image->Height());
        Bytes entry;
        // An icon image's header counts the XOR and AND bitmaps together, so its height is doubled.
        PutInfoHeader(entry, image->Width(), 2 * image->Height(), 4, xorSize + andSize, 0);
        PutPalette(entry);
        PutBits4(entry, *image, true);
        PutMask(entry, *image);
        entries.push_back(std::move(entry));
    }

    Bytes out;
    Put16(out, 0);
    Put16(out, 1);  // icon, not cursor
    Put16(out, static_cast<std::uint32_t>(images.size()));
    // The directory takes 6 bytes plus 16 per image. With two images the first starts at 38; if it
    // is 32 x 32 it takes 40 + 64 + 512 + 128 = 744 bytes, so the second starts at 782.
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        // Sizes have one byte each. 256 is cut to 0, which the format reads as 256, so that is the
        // largest side an image may have.
        out.push_back(static_cast<std::uint8_t>(images[i]->Width()));
        out.push_back(static_cast<std::uint8_t>(images[i]->Height()));
        out.push_back(16);  // colours
        out.push_back(0);
        Put16(out, 1);  // planes
        Put16(out, 4);  // bits per pixel
        Put32(out, static_cast<std::uint32_t>(entries[i].size()));
        Put32(out, offset);
        offset += static_cast<std::uint32_t>(entries[i].size());
    }
    for (const Bytes& entry : entries)
        out.insert(out.end(), entry.begin(), entry.end());
    return out;
}

// The temporary shares the target's folder, so the rename stays within one file system and the old
// file remains intact until then.
void WriteFileAtomically(const std::filesystem::path& path, const Bytes& bytes)
{
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        throw std::runtime_error("cannot create " + temporary.string());
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Buffered bytes may reach the disk only on closing, so a failure here counts as a failed
    // write. The close also runs after a short write, to release the handle.
    const bool closed = std::fclose(file) == 0;
    std::error_code error;
    if (!written || !closed) {
        // The error_code overload does not throw on a failed removal, so the caller still gets the
        // exception below.
        std::filesystem::remove(temporary, error);
        throw std::runtime_error("cannot write " + temporary.string());
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw std::runtime_error("cannot replace " + path.string());
    }
}

Bytes EncodePng(const QImage& image)
{
    QByteArray data;
    // The buffer writes straight into data, which must therefore outlive it.
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw std::runtime_error("cannot encode a " + std::to_string(image.width()) + " x " +
                                 std::to_string(image.height()) + " icon as PNG");
    return Bytes(data.begin(), data.end());
}

Bytes EncodePng(const IndexedImage& image)
{
    QImage png(image.Width(), image.Height(), QImage::Format_ARGB32);
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            // The index is used unmasked here, unlike in PutBits4, so it must lie within the
            // palette.
            const PaletteColour& c = kStandardPalette[image.At(x, y)];
            // Transparent pixels keep their palette colour and get alpha 0.
            png.setPixel(x, y, qRgba(c.r, c.g, c.b, image.IsTransparent(x, y) ? 0 : 255));
        }
    }
    return EncodePng(png);
}
