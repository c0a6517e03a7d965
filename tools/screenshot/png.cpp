#include "tools/screenshot/png.h"

#include <zlib.h>

namespace screenshot {

static void put32(std::string& s, uint32_t v) {
    s += static_cast<char>(v >> 24);
    s += static_cast<char>(v >> 16);
    s += static_cast<char>(v >> 8);
    s += static_cast<char>(v);
}

// A chunk: length, type, data, and the CRC of type and data.
static void chunk(std::string& out, const char* type, const std::string& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    put32(out, static_cast<uint32_t>(crc));
}

std::string png_encode(int width, int height, const std::vector<uint8_t>& pixels,
                       const std::vector<Rgb>& palette) {
    std::string out = "\x89PNG\r\n\x1a\n";
    std::string ihdr;
    put32(ihdr, static_cast<uint32_t>(width));
    put32(ihdr, static_cast<uint32_t>(height));
    ihdr += '\x08';  // bit depth
    ihdr += '\x03';  // colour type: palette
    ihdr += '\x00';  // deflate
    ihdr += '\x00';  // filter method
    ihdr += '\x00';  // no interlace
    chunk(out, "IHDR", ihdr);

    std::string plte;
    for (const Rgb& c : palette) {
        plte += static_cast<char>(c.r);
        plte += static_cast<char>(c.g);
        plte += static_cast<char>(c.b);
    }
    chunk(out, "PLTE", plte);

    // Each row: filter type 0 (none), then its pixels.
    std::string raw;
    raw.reserve(static_cast<size_t>(height) * (static_cast<size_t>(width) + 1));
    for (int y = 0; y < height; ++y) {
        raw += '\0';
        raw.append(reinterpret_cast<const char*>(pixels.data()) + static_cast<size_t>(y) * width,
                   static_cast<size_t>(width));
    }
    uLongf n = compressBound(static_cast<uLong>(raw.size()));
    std::string z(n, '\0');
    compress2(reinterpret_cast<Bytef*>(z.data()), &n, reinterpret_cast<const Bytef*>(raw.data()),
              static_cast<uLong>(raw.size()), 9);
    z.resize(n);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", "");
    return out;
}

}  // namespace screenshot
