// A PNG file of an image in indexed colour: one byte per pixel, a palette of
// up to 256 colours, compressed with zlib.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace screenshot {

struct Rgb {
    uint8_t r, g, b;
};

// The bytes of the PNG file of a width x height image whose pixels are
// palette indexes, row by row.
std::string png_encode(int width, int height, const std::vector<uint8_t>& pixels,
                       const std::vector<Rgb>& palette);

// One picture of an animation: a rectangle of palette indexes drawn over
// the picture before it, shown for delay_ms.
struct Frame {
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<uint8_t> pixels;  // row by row, width x height
    int delay_ms = 0;
};

// The bytes of an animated PNG that plays the frames once; the first frame
// covers the whole width x height image and is what a viewer without
// animation shows.  Frames outside the image are the caller's error.
std::string apng_encode(int width, int height, const std::vector<Frame>& frames,
                        const std::vector<Rgb>& palette);

}  // namespace screenshot
