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

static void put16(std::string& s, uint16_t v) {
    s += static_cast<char>(v >> 8);
    s += static_cast<char>(v);
}

// Signature, header and palette of an indexed image.
static std::string png_start(int width, int height, const std::vector<Rgb>& palette,
                             const std::string& before_palette) {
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
    out += before_palette;

    std::string plte;
    for (const Rgb& c : palette) {
        plte += static_cast<char>(c.r);
        plte += static_cast<char>(c.g);
        plte += static_cast<char>(c.b);
    }
    chunk(out, "PLTE", plte);
    return out;
}

// The compressed image data: each row filter type 0 (none), then its pixels.
static std::string deflate_rows(int width, int height, const std::vector<uint8_t>& pixels) {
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
    return z;
}

std::string png_encode(int width, int height, const std::vector<uint8_t>& pixels,
                       const std::vector<Rgb>& palette) {
    std::string out = png_start(width, height, palette, "");
    chunk(out, "IDAT", deflate_rows(width, height, pixels));
    chunk(out, "IEND", "");
    return out;
}

std::string apng_encode(int width, int height, const std::vector<Frame>& frames,
                        const std::vector<Rgb>& palette) {
    std::string actl;  // animation control: the number of frames, played once
    put32(actl, static_cast<uint32_t>(frames.size()));
    put32(actl, 1);
    std::string head;
    chunk(head, "acTL", actl);
    std::string out = png_start(width, height, palette, head);
    uint32_t seq = 0;  // fcTL and fdAT chunks share one sequence
    for (size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        std::string fctl;
        put32(fctl, seq++);
        put32(fctl, static_cast<uint32_t>(f.width));
        put32(fctl, static_cast<uint32_t>(f.height));
        put32(fctl, static_cast<uint32_t>(f.x));
        put32(fctl, static_cast<uint32_t>(f.y));
        put16(fctl, static_cast<uint16_t>(f.delay_ms > 65535 ? 65535 : f.delay_ms));
        put16(fctl, 1000);  // the delay in milliseconds
        fctl += '\x00';     // dispose: leave the frame in place
        fctl += '\x00';     // blend: the frame's pixels replace those below
        chunk(out, "fcTL", fctl);
        std::string z = deflate_rows(f.width, f.height, f.pixels);
        if (i == 0) {
            chunk(out, "IDAT", z);
        } else {
            std::string fdat;
            put32(fdat, seq++);
            chunk(out, "fdAT", fdat + z);
        }
    }
    chunk(out, "IEND", "");
    return out;
}

}  // namespace screenshot
