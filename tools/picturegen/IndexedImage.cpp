/*
 * Keeps a picture as two parallel arrays, a palette index and a transparency flag for each pixel,
 * stored row by row with pixel (x, y) at y * width + x. Character art passes through FromArt,
 * which translates each character to an index and stores it with Set. Set writes the colour and
 * clears the flag, while SetTransparent touches the flag alone, so a pixel that should end up
 * transparent must be marked after its colour is set.
 */
#include "IndexedImage.h"

#include <stdexcept>
#include <string>

// The order must stay in step with PaletteIndex, which serves as the subscript: entry 7 is {192,
// 192, 192}, the colour of kSilver.
const PaletteColour kStandardPalette[16] = {
    {0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128}, {128, 0, 128},
    {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0}, {255, 255, 0},
    {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
};

namespace {

// Case matters: 'r' is dark red and 'R' is red, 'g' is grey and 'G' is dark green. Purple, green
// and magenta have no character. The result is an int so that -1 can report an unknown one.
int IndexOfArtCharacter(char c)
{
    switch (c) {
    case 'k':
        return kBlack;
    case 'r':
        return kDarkRed;
    case 'G':
        return kDarkGreen;
    case 'o':
        return kOlive;
    case 'n':
        return kNavy;
    case 't':
        return kTeal;
    case 's':
        return kSilver;
    case 'g':
        return kGrey;
    case 'R':
        return kRed;
    case 'y':
        return kYellow;
    case 'b':
        return kBlue;
    case 'c':
        return kCyan;
    case 'w':
        return kWhite;
    default:
        return -1;
    }
}

}  // namespace

IndexedImage::IndexedImage(int width, int height, std::uint8_t fill)
    : m_width(width),
      m_height(height),
      m_pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill),
      m_transparent(m_pixels.size(), false)
{}

IndexedImage IndexedImage::FromArt(std::initializer_list<std::string_view> rows, std::uint8_t fill)
{
    // The first row sets the width for all the others; an empty list gives a 0 x 0 image.
    const int width = rows.size() == 0 ? 0 : static_cast<int>(rows.begin()->size());
    IndexedImage image(width, static_cast<int>(rows.size()), fill);
    int y = 0;
    for (std::string_view row : rows) {
        if (static_cast<int>(row.size()) != width)
            throw std::invalid_argument("art row " + std::to_string(y) + " is not " + std::to_string(width) + " wide");
        for (int x = 0; x < width; ++x) {
            const char c = row[static_cast<std::size_t>(x)];
            if (c == '.') {
                // The pixel keeps the fill index from the constructor beneath its transparent
                // flag.
                image.SetTransparent(x, y, true);
                continue;
            }
            const int index = IndexOfArtCharacter(c);
            if (index < 0)
                throw std::invalid_argument(std::string("unknown art character '") + c + "'");
            image.Set(x, y, static_cast<std::uint8_t>(index));
        }
        ++y;
    }
    return image;
}

std::uint8_t IndexedImage::At(int x, int y) const
{
    // at() checks the offset into the whole array, not x by itself, so callers must keep x below
    // the width.
    return m_pixels.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x));
}

bool IndexedImage::IsTransparent(int x, int y) const
{
    return m_transparent.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                            static_cast<std::size_t>(x));
}

void IndexedImage::Set(int x, int y, std::uint8_t index)
{
    // Points outside are ignored, which lets callers draw or paste across an edge and have the
    // rest cut off.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    const std::size_t at =
        static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x);
    m_pixels[at] = index;
    // Giving a pixel a colour makes it opaque; MakePlotIcon relies on this to lift its card out of
    // the transparent ground.
    m_transparent[at] = false;
}

void IndexedImage::SetTransparent(int x, int y, bool transparent)
{
    m_transparent.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)) =
        transparent;
}

void IndexedImage::Recolour(std::uint8_t from, std::uint8_t to)
{
    // Looks at the index alone and leaves the transparency flags as they were.
    for (std::uint8_t& pixel : m_pixels) {
        if (pixel == from)
            pixel = to;
    }
}

void IndexedImage::Paste(const IndexedImage& source, int x, int y)
{
    for (int sy = 0; sy < source.Height(); ++sy) {
        // Only the index is read from source, so its transparent pixels arrive as opaque ones in
        // their stored colour. Going through Set also cuts off whatever passes this image's edges.
        for (int sx = 0; sx < source.Width(); ++sx)
            Set(x + sx, y + sy, source.At(sx, sy));
    }
}
