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

}  // namespace screenshot
