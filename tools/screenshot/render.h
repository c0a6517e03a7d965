// The text screen as a picture: each cell's code page 437 character drawn
// with a console font in the colours of its attribute byte.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/screenshot/font.h"
#include "tools/screenshot/png.h"

namespace screenshot {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // palette indexes 0..15
};

// The sixteen colours of the colour adapter, in attribute order.
const std::vector<Rgb>& text_palette();

// The foreground and background colour of an attribute byte.  Colour: low
// nibble and bits 4-6 (bit 7 is blink, drawn steady); monochrome: black on
// grey for reverse video (bits 4-6 set), else grey or, with bit 3, white
// on black.
void attr_colours(uint8_t attr, bool mono, int& fg, int& bg);

// Draws rows x cols cells (character and attribute, as screen memory holds
// them).  Monochrome underline (foreground 1) is drawn on the glyph's last
// row but one.  A character the font lacks is drawn as '?'.
Picture screen_draw(const uint8_t* cells, int rows, int cols, bool mono, const Font& font);

// The picture n times as wide and as high, each pixel a square of n x n.
Picture picture_scale(const Picture& p, int n);

}  // namespace screenshot
