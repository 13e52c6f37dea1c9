// A 16-colour picture as palette indices, with a transparency mask for icons.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

// Indices into the standard 16-colour palette.
enum PaletteIndex : std::uint8_t {
    kBlack = 0,
    kDarkRed = 1,
    kDarkGreen = 2,
    kOlive = 3,
    kNavy = 4,
    kPurple = 5,
    kTeal = 6,
    kSilver = 7,
    kGrey = 8,
    kRed = 9,
    kGreen = 10,
    kYellow = 11,
    kBlue = 12,
    kMagenta = 13,
    kCyan = 14,
    kWhite = 15,
};

struct PaletteColour {
    std::uint8_t r, g, b;
};

// The standard 16-colour palette in index order.
extern const PaletteColour kStandardPalette[16];

class IndexedImage {
public:
    IndexedImage(int width, int height, std::uint8_t fill);

    // Builds an image from rows of characters, one per pixel, with '.' left as the
    // transparent fill colour; a row of the wrong length or an unknown character throws
    // std::invalid_argument.
    static IndexedImage FromArt(std::initializer_list<std::string_view> rows, std::uint8_t fill);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    std::uint8_t At(int x, int y) const;
    bool IsTransparent(int x, int y) const;

    void Set(int x, int y, std::uint8_t index);
    void SetTransparent(int x, int y, bool transparent);
    void Recolour(std::uint8_t from, std::uint8_t to);
    // Copies the whole of source with its top-left corner at (x, y).
    void Paste(const IndexedImage& source, int x, int y);

private:
    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_pixels;
    std::vector<bool> m_transparent;
};
