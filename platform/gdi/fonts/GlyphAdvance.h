// How far a glyph moves the pen, in the units the window's text engine sums positions in.
#pragma once

#include <cstdint>

#include <ft2build.h>
#include FT_FREETYPE_H

// The advance of one glyph at the face's current pixel size, in 1/64 pixel: the outline's own
// advance unhinted and cut to 26.6 fixed point, as the window lays out text it hints vertically
// only. A line's glyph positions are the running sums of these, unrounded. 0 for a glyph that
// cannot be read.
std::int64_t GlyphAdvance(FT_Face face, FT_UInt glyph);
