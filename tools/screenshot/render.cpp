/*
 * Turns character and attribute pairs into a picture of palette indexes, which png_encode or
 * apng_encode can write out with text_palette as the colours. For each cell, screen_draw gets two
 * colours from attr_colours and a glyph from glyph_of, then fills the cell's rectangle pixel by
 * pixel. picture_scale enlarges a finished picture without blending, so its pixels stay valid
 * indexes.
 */
#include "tools/screenshot/render.h"

#include "platform/code_page_437.h"

namespace screenshot {

const std::vector<Rgb>& text_palette() {
    static const std::vector<Rgb> p = {
        {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
        {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
        {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
        {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
    };
    return p;
}

void attr_colours(uint8_t attr, bool mono, int& fg, int& bg) {
    if (!mono) {
        fg = attr & 0x0F;
        bg = (attr >> 4) & 0x07;
        return;
    }
    // All three bits must be set: 0x78 is still black on grey, while 0x1F falls through to white
    // on black.
    if ((attr & 0x70) == 0x70) {
        fg = 0;
        bg = 7;
    } else {
        // A foreground of 0 stays black on black even with bit 3 set, so 0x08 is invisible.
        fg = (attr & 0x07) == 0 ? 0 : (attr & 0x08) ? 15 : 7;
        bg = 0;
    }
}

// The glyph for a code page 437 character; -1 draws a blank.
static int glyph_of(const Font& font, uint8_t ch) {
    wchar_t u = pc::cp437_glyph(ch);
    if (u == L' ') return -1;
    int g = font.find(static_cast<uint32_t>(u));
    // A fallback is tried only while g is negative, so the font's own glyph wins.
    if (g < 0 && u == 0x25BA) g = font.find(0x25B6);  // the pointers, in their
    if (g < 0 && u == 0x25C4) g = font.find(0x25C0);  // other Unicode forms
    return g >= 0 ? g : font.find('?');
}

Picture screen_draw(const uint8_t* cells, int rows, int cols, bool mono, const Font& font) {
    Picture p;
    p.width = cols * font.width;
    p.height = rows * font.height;
    p.pixels.assign(static_cast<size_t>(p.width) * static_cast<size_t>(p.height), 0);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            uint8_t ch = cells[(r * cols + c) * 2];
            uint8_t attr = cells[(r * cols + c) * 2 + 1];
            int fg, bg;
            attr_colours(attr, mono, fg, bg);
            int g = glyph_of(font, ch);
            bool underline = mono && (attr & 0x07) == 1;
            for (int y = 0; y < font.height; ++y) {
                const uint8_t* bits = g >= 0 ? font.row(g, y) : nullptr;
                uint8_t* out = &p.pixels[static_cast<size_t>(r * font.height + y) * p.width +
                                         static_cast<size_t>(c * font.width)];
                for (int x = 0; x < font.width; ++x) {
                    // The top bit is the leftmost pixel: x = 9 tests 0x40 of the second byte.
                    bool on = bits && (bits[x / 8] & (0x80 >> (x % 8)));
                    // Applied after the glyph test, so blank cells are underlined too.
                    if (underline && y == font.height - 2) on = true;
                    out[x] = static_cast<uint8_t>(on ? fg : bg);
                }
            }
        }
    return p;
}

Picture picture_scale(const Picture& p, int n) {
    if (n <= 1) return p;
    Picture q;
    q.width = p.width * n;
    q.height = p.height * n;
    q.pixels.resize(static_cast<size_t>(q.width) * static_cast<size_t>(q.height));
    // Integer division picks the source pixel: with n = 3, columns 3 to 5 read column 1.
    for (int y = 0; y < q.height; ++y)
        for (int x = 0; x < q.width; ++x)
            q.pixels[static_cast<size_t>(y) * q.width + x] =
                p.pixels[static_cast<size_t>(y / n) * p.width + x / n];
    return q;
}

}  // namespace screenshot
