// The picture writer, the font reader and the cell drawing.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tools/screenshot/font.h"
#include "tools/screenshot/png.h"
#include "tools/screenshot/render.h"

namespace screenshot {
namespace {

uint32_t be32(const std::string& s, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(s[at])) << 24 |
           static_cast<uint32_t>(static_cast<uint8_t>(s[at + 1])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(s[at + 2])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(s[at + 3]));
}

struct Chunk {
    std::string type, data;
};

// Splits a PNG into its chunks, checking every CRC.
std::vector<Chunk> chunks_of(const std::string& png) {
    std::vector<Chunk> out;
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    size_t at = 8;
    while (at + 12 <= png.size()) {
        uint32_t n = be32(png, at);
        Chunk c{png.substr(at + 4, 4), png.substr(at + 8, n)};
        std::string body = png.substr(at + 4, 4 + n);
        uLong crc =
            crc32(0L, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
        EXPECT_EQ(be32(png, at + 8 + n), static_cast<uint32_t>(crc)) << c.type;
        out.push_back(c);
        at += 12 + n;
    }
    EXPECT_EQ(at, png.size());
    return out;
}

TEST(ScreenshotPng, ChunksHeaderPaletteAndPixelsRoundTrip) {
    std::vector<uint8_t> px = {0, 1, 2, 3, 4, 5, 15, 14, 13};
    std::vector<Rgb> pal = text_palette();
    std::string png = png_encode(3, 3, px, pal);
    std::vector<Chunk> c = chunks_of(png);
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0].type, "IHDR");
    EXPECT_EQ(be32(c[0].data, 0), 3u);
    EXPECT_EQ(be32(c[0].data, 4), 3u);
    EXPECT_EQ(c[0].data[8], 8);  // bit depth
    EXPECT_EQ(c[0].data[9], 3);  // indexed colour
    EXPECT_EQ(c[1].type, "PLTE");
    ASSERT_EQ(c[1].data.size(), 48u);
    EXPECT_EQ(static_cast<uint8_t>(c[1].data[6 * 3 + 1]), 0x55);  // brown's green
    EXPECT_EQ(c[2].type, "IDAT");
    EXPECT_EQ(c[3].type, "IEND");
    std::string raw(3 * 4, '\0');
    uLongf n = static_cast<uLongf>(raw.size());
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &n,
                         reinterpret_cast<const Bytef*>(c[2].data.data()),
                         static_cast<uLong>(c[2].data.size())),
              Z_OK);
    ASSERT_EQ(n, 12u);
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(raw[static_cast<size_t>(y) * 4], 0) << "filter of row " << y;
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(static_cast<uint8_t>(raw[static_cast<size_t>(y) * 4 + 1 + x]),
                      px[static_cast<size_t>(y * 3 + x)]);
    }
}

// The rows of a frame's compressed data, filter bytes taken out.
std::vector<uint8_t> rows_of(const std::string& z, int width, int height) {
    std::string raw(static_cast<size_t>(height) * (width + 1), '\0');
    uLongf n = static_cast<uLongf>(raw.size());
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &n,
                         reinterpret_cast<const Bytef*>(z.data()), static_cast<uLong>(z.size())),
              Z_OK);
    EXPECT_EQ(n, raw.size());
    std::vector<uint8_t> px;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            px.push_back(static_cast<uint8_t>(raw[static_cast<size_t>(y) * (width + 1) + 1 + x]));
    return px;
}

TEST(ScreenshotPng, AnimationFramesInSequenceWithTheirRectanglesAndDelays) {
    std::vector<Frame> frames = {
        {0, 0, 4, 3, {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}, 500},
        {1, 1, 2, 1, {7, 8}, 1500},
        {3, 2, 1, 1, {9}, 70000},  // longer than the 16-bit delay holds
    };
    std::vector<Chunk> c = chunks_of(apng_encode(4, 3, frames, text_palette()));
    // IHDR acTL PLTE, then fcTL IDAT, fcTL fdAT, fcTL fdAT, IEND.
    std::vector<std::string> types;
    for (const Chunk& k : c) types.push_back(k.type);
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "acTL", "PLTE", "fcTL", "IDAT", "fcTL",
                                               "fdAT", "fcTL", "fdAT", "IEND"}));
    ASSERT_EQ(c.size(), 10u);
    EXPECT_EQ(be32(c[1].data, 0), 3u);  // frames
    EXPECT_EQ(be32(c[1].data, 4), 1u);  // played once
    uint32_t seq = 0;
    size_t frame = 0;
    for (size_t i = 3; i + 1 < c.size(); i += 2, ++frame) {
        const Frame& f = frames[frame];
        const std::string& fc = c[i].data;
        ASSERT_EQ(fc.size(), 26u);
        EXPECT_EQ(be32(fc, 0), seq++);
        EXPECT_EQ(be32(fc, 4), static_cast<uint32_t>(f.width));
        EXPECT_EQ(be32(fc, 8), static_cast<uint32_t>(f.height));
        EXPECT_EQ(be32(fc, 12), static_cast<uint32_t>(f.x));
        EXPECT_EQ(be32(fc, 16), static_cast<uint32_t>(f.y));
        unsigned num = static_cast<uint8_t>(fc[20]) << 8 | static_cast<uint8_t>(fc[21]);
        unsigned den = static_cast<uint8_t>(fc[22]) << 8 | static_cast<uint8_t>(fc[23]);
        EXPECT_EQ(den, 1000u);
        EXPECT_EQ(num, static_cast<unsigned>(std::min(f.delay_ms, 65535)));
        std::string z = c[i + 1].data;
        if (c[i + 1].type == "fdAT") {
            EXPECT_EQ(be32(z, 0), seq++);
            z = z.substr(4);
        }
        EXPECT_EQ(rows_of(z, f.width, f.height), f.pixels) << "frame " << frame;
    }
}

// A PSF1 font of 256 glyphs, 8x4, glyph g filled with byte g, with a
// Unicode table giving glyph 1 the character U+263A and glyph 'A' a
// sequence that must not count.
std::string psf1_font() {
    std::string s = {'\x36', '\x04', '\x02', '\x04'};
    for (int g = 0; g < 256; ++g) s += std::string(4, static_cast<char>(g));
    for (int g = 0; g < 256; ++g) {
        auto put = [&](unsigned v) {
            s += static_cast<char>(v & 0xFF);
            s += static_cast<char>(v >> 8);
        };
        if (g == 1)
            put(0x263A);
        else if (g == 'A') {
            put('A');
            put(0xFFFE);
            put(0x0391);
            put(0x0301);
        } else
            put(static_cast<unsigned>(g));
        put(0xFFFF);
    }
    return s;
}

TEST(ScreenshotFont, Psf1WithUnicodeTable) {
    std::string why;
    Font f = font_parse(psf1_font(), why);
    ASSERT_EQ(why, "");
    EXPECT_EQ(f.width, 8);
    EXPECT_EQ(f.height, 4);
    EXPECT_EQ(f.find(0x263A), 1);
    EXPECT_EQ(f.find('A'), 'A');
    EXPECT_EQ(f.find(0x0391), -1);  // only inside a sequence
    EXPECT_EQ(f.find(1), -1);
    EXPECT_EQ(f.row('Z', 3)[0], 'Z');
}

TEST(ScreenshotFont, Psf2WithUtf8TableAndWideGlyphs) {
    std::string s;
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) s += static_cast<char>(v >> (8 * i));
    };
    put32(0x864AB572u);
    put32(0);
    put32(32);
    put32(1);      // has a table
    put32(2);      // glyphs
    put32(2 * 2);  // bytes a glyph: 2 rows of 2 bytes
    put32(2);      // height
    put32(10);     // width
    s += std::string("\xAA\xC0\x55\x40", 4);
    s += std::string("\xFF\xC0\x00\x00", 4);
    s += std::string("\xE2\x96\x88\xFF", 4);  // glyph 0: U+2588
    s += std::string(
        "x\xFE"
        "ab\xFFjunk",
        9);  // glyph 1: 'x', then a sequence
    std::string why;
    Font f = font_parse(s, why);
    ASSERT_EQ(why, "");
    EXPECT_EQ(f.width, 10);
    EXPECT_EQ(f.row_bytes, 2);
    EXPECT_EQ(f.find(0x2588), 0);
    EXPECT_EQ(f.find('x'), 1);
    EXPECT_EQ(f.find('a'), -1);
    EXPECT_EQ(f.row(1, 0)[1], 0xC0);
}

TEST(ScreenshotFont, RefusesWhatIsNoFont) {
    std::string why;
    font_parse("hello world", why);
    EXPECT_NE(why, "");
    std::string cut = psf1_font().substr(0, 100);
    font_parse(cut, why);
    EXPECT_NE(why, "");
}

TEST(ScreenshotDraw, AttributeColours) {
    int fg, bg;
    attr_colours(0x1E, false, fg, bg);
    EXPECT_EQ(fg, 14);
    EXPECT_EQ(bg, 1);
    attr_colours(0xCF, false, fg, bg);  // blink bit: background 4
    EXPECT_EQ(fg, 15);
    EXPECT_EQ(bg, 4);
    attr_colours(0x70, true, fg, bg);
    EXPECT_EQ(fg, 0);
    EXPECT_EQ(bg, 7);
    attr_colours(0x0F, true, fg, bg);
    EXPECT_EQ(fg, 15);
    EXPECT_EQ(bg, 0);
}

TEST(ScreenshotDraw, CellsBecomeGlyphsInTheirColours) {
    std::string why;
    Font f = font_parse(psf1_font(), why);
    ASSERT_EQ(why, "");
    // Two cells: the smiley (code page 437 character 1) yellow on blue,
    // and character 0, which is drawn blank in its background.
    const uint8_t cells[] = {0x01, 0x1E, 0x00, 0x4F};
    Picture p = screen_draw(cells, 1, 2, false, f);
    ASSERT_EQ(p.width, 16);
    ASSERT_EQ(p.height, 4);
    // Glyph 1 is byte 01h on every row: only its rightmost pixel is lit.
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(p.pixels[static_cast<size_t>(y * 16 + x)], 1) << x << "," << y;
        EXPECT_EQ(p.pixels[static_cast<size_t>(y * 16 + 7)], 14);
        for (int x = 8; x < 16; ++x) EXPECT_EQ(p.pixels[static_cast<size_t>(y * 16 + x)], 4);
    }
}

TEST(ScreenshotDraw, MissingGlyphIsAQuestionMarkAndMonoUnderline) {
    std::string why;
    Font f = font_parse(psf1_font(), why);
    // U+00C7 (code page 437 character 80h) is in the table as glyph 0xC7;
    // U+2302 (character 7Fh) is not: it is drawn with glyph '?'.
    const uint8_t cells[] = {0x7F, 0x07, 'A', 0x01};
    Picture p = screen_draw(cells, 1, 2, true, f);
    uint8_t q = '?';
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(p.pixels[static_cast<size_t>(x)], (q & (0x80 >> x)) ? 7 : 0) << x;
    // Underlined 'A': row 2 (the last but one) lit across the cell.
    for (int x = 8; x < 16; ++x) EXPECT_EQ(p.pixels[static_cast<size_t>(2 * 16 + x)], 7);
}

}  // namespace
}  // namespace screenshot

namespace screenshot {
namespace {

TEST(ScreenshotFont, MergeAddsOnlyWhatIsMissing) {
    std::string why;
    Font a = font_parse(psf1_font(), why);
    Font b = a;
    a.index.erase('B');
    b.index[0x2603] = 'Q';  // a character only b has
    int before = static_cast<int>(a.glyphs.size());
    EXPECT_EQ(font_merge(a, b), 2);
    EXPECT_EQ(a.glyphs.size(), static_cast<size_t>(before) + 2 * 4);
    EXPECT_EQ(a.row(a.find('B'), 0)[0], 'B');
    EXPECT_EQ(a.row(a.find(0x2603), 0)[0], 'Q');
    EXPECT_EQ(a.find('A'), 'A');  // kept its own
    Font wide;
    wide.width = 16;
    wide.height = 4;
    EXPECT_EQ(font_merge(a, wide), 0);
}

}  // namespace
}  // namespace screenshot

namespace screenshot {
namespace {

TEST(ScreenshotDraw, ScaleMakesSquaresOfEachPixel) {
    Picture p{2, 1, {3, 9}};
    Picture q = picture_scale(p, 3);
    ASSERT_EQ(q.width, 6);
    ASSERT_EQ(q.height, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(q.pixels[static_cast<size_t>(y * 6 + x)], x < 3 ? 3 : 9) << x << "," << y;
    EXPECT_EQ(picture_scale(p, 1).pixels, p.pixels);
}

}  // namespace
}  // namespace screenshot
