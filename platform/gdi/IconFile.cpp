/*
 * Turns the bytes of an ICO file into a list of ARGB pictures. DecodeIconImages checks the header,
 * walks the directory and passes each entry's bytes to DecodeEntry, which has DecodeDib read the
 * colours and then settles the alpha, from the picture itself or through ApplyMask. A picture that
 * fails comes back as an empty optional, so the others still get through.
 */
#include "IconFile.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <utility>

#include "DibDecoder.h"

namespace {

constexpr std::size_t kDirectoryHeader = 6;
constexpr std::size_t kDirectoryEntry = 16;
constexpr std::uint32_t kIconType = 1;
constexpr std::array<std::uint8_t, 4> kPngSignature{0x89, 'P', 'N', 'G'};

bool StartsWithPng(std::span<const std::uint8_t> image)
{
    return image.size() >= kPngSignature.size() &&
           std::equal(kPngSignature.begin(), kPngSignature.end(), image.begin());
}

// The mask follows the colour rows, one bit per pixel, rows in the same order; a set bit is a
// transparent pixel.
bool ApplyMask(std::span<const std::uint8_t> image, std::size_t maskAt, bool topDown, IconImage& icon)
{
    const ByteReader in(image);
    const auto width = static_cast<std::size_t>(icon.width);
    const auto height = static_cast<std::size_t>(icon.height);
    // Mask rows are padded to whole 32-bit words: a width of 48 gives 79 / 32 = 2 words, so 8
    // bytes.
    const std::size_t stride = (width + 31) / 32 * 4;
    if (!in.Has(maskAt, stride * height))
        return false;
    for (std::size_t row = 0; row < height; ++row) {
        // In a bottom-up picture, mask row 0 belongs to the icon's last row.
        const std::size_t y = topDown ? row : height - 1 - row;
        for (std::size_t x = 0; x < width; ++x) {
            // The leftmost pixel sits in the highest bit: x = 10 reads byte 1 shifted right by 5.
            const bool transparent = ((in[maskAt + row * stride + x / 8] >> (7 - x % 8)) & 1u) != 0;
            std::uint32_t& pixel = icon.pixels[y * width + x];
            pixel = transparent ? (pixel & 0x00FFFFFFu) : (pixel | 0xFF000000u);
        }
    }
    return true;
}

std::optional<IconImage> DecodeEntry(std::span<const std::uint8_t> image)
{
    if (StartsWithPng(image))
        return std::nullopt;
    const std::optional<DecodedDib> dib = DecodeDib(image, DibLayout{0, std::nullopt, true, true});
    if (!dib)
        return std::nullopt;
    IconImage icon{dib->width, dib->height, dib->pixels};
    // 32-bit pictures carry their own alpha; older ones with none at all rely on the mask. The
    // depth is the decoder's, since the 12-byte header keeps it elsewhere than the 40-byte one.
    const bool ownAlpha = dib->bitCount == 32 && std::any_of(icon.pixels.begin(), icon.pixels.end(),
                                                             [](std::uint32_t p) { return (p >> 24) != 0; });
    // Returning before the mask is applied keeps partial alpha; ApplyMask would force each pixel
    // to 0 or 255.
    if (ownAlpha)
        return icon;
    if (!ApplyMask(image, dib->pixelsEnd, dib->bTopDown, icon))
        return std::nullopt;
    return icon;
}

}  // namespace

std::vector<IconImage> DecodeIconImages(std::span<const std::uint8_t> bytes)
{
    std::vector<IconImage> images;
    const ByteReader in(bytes);
    const auto reserved = in.U16(0);
    const auto type = in.U16(2);
    const auto count = in.U16(4);
    if (!reserved || !type || !count || *reserved != 0 || *type != kIconType)
        return images;
    for (std::size_t i = 0; i < *count; ++i) {
        const std::size_t entryAt = kDirectoryHeader + i * kDirectoryEntry;
        const auto size = in.U32(entryAt + 8);
        const auto offset = in.U32(entryAt + 12);
        // An entry cut off by the end of the file means the later ones are too, so the walk ends;
        // a picture range outside the file skips just that picture.
        if (!size || !offset)
            break;
        if (!in.Has(*offset, *size))
            continue;
        if (std::optional<IconImage> icon = DecodeEntry(bytes.subspan(*offset, *size)))
            images.push_back(std::move(*icon));
    }
    return images;
}
