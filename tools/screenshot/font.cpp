/*
 * Turns the bytes of a PSF font into a glyph array and a map from characters to glyph numbers.
 * font_load reads and unpacks the file and hands the bytes to font_parse, which takes the sizes
 * from either header form, copies the bitmaps and then reads the character table behind them.
 * font_merge extends one parsed font with glyphs of another. Failure is told only through a
 * non-empty why, and the Font returned then may be partly filled.
 */
#include "tools/screenshot/font.h"

#include <zlib.h>

namespace screenshot {

// Little-endian whatever the host's order; the caller makes sure that four bytes exist at that
// place.
static uint32_t le32(const std::string& s, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(s[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(s[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(s[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(s[at + 3])) << 24;
}

// One UTF-8 character of the PSF2 table at s[i]; i moves past it.
static uint32_t utf8_next(const std::string& s, size_t& i) {
    // The first byte tells how many follow: E2 94 80 gives 2, then 0x94, then 0x2500. The caller
    // ensures i is inside s; a character cut off by the end yields the bits read so far.
    uint8_t c = static_cast<uint8_t>(s[i++]);
    int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    uint32_t v = more == 3 ? c & 0x07u : more == 2 ? c & 0x0Fu : more == 1 ? c & 0x1Fu : c;
    for (; more > 0 && i < s.size(); --more) v = v << 6 | (static_cast<uint8_t>(s[i++]) & 0x3Fu);
    return v;
}

Font font_parse(const std::string& s, std::string& why) {
    Font f;
    why.clear();
    size_t count = 0, start = 0, table = 0;
    bool unicode = false, psf2 = false;
    if (s.size() >= 4 && static_cast<uint8_t>(s[0]) == 0x36 && static_cast<uint8_t>(s[1]) == 0x04) {
        int mode = static_cast<uint8_t>(s[2]);
        f.width = 8;
        f.height = static_cast<uint8_t>(s[3]);
        f.row_bytes = 1;
        count = (mode & 0x01) ? 512 : 256;
        unicode = (mode & 0x06) != 0;
        start = 4;
    } else if (s.size() >= 32 && le32(s, 0) == 0x864AB572u) {
        psf2 = true;
        start = le32(s, 8);
        unicode = (le32(s, 12) & 1) != 0;
        count = le32(s, 16);
        f.height = static_cast<int>(le32(s, 24));
        f.width = static_cast<int>(le32(s, 28));
        // Rows are padded to whole bytes, so a width of 9 takes 2 bytes.
        f.row_bytes = (f.width + 7) / 8;
        // The glyph size in the header must agree, since Font::row finds glyphs by height and
        // row_bytes alone.
        if (le32(s, 20) != static_cast<uint32_t>(f.row_bytes * f.height)) {
            why = "PSF2 glyph size does not match its width and height";
            return f;
        }
    } else {
        why = "not a PSF font";
        return f;
    }
    if (f.height <= 0 || f.width <= 0 || f.width > 32 || count == 0) {
        why = "font has no usable glyphs";
        return f;
    }
    size_t bytes = count * static_cast<size_t>(f.height) * static_cast<size_t>(f.row_bytes);
    if (s.size() < start + bytes) {
        why = "font file is cut short";
        return f;
    }
    f.glyphs.assign(s.begin() + static_cast<long>(start),
                    s.begin() + static_cast<long>(start + bytes));
    table = start + bytes;
    if (!unicode) {
        // Without a table the character code is the glyph number. Glyphs from 256 on are stored
        // but get no character.
        for (size_t g = 0; g < count && g < 256; ++g)
            f.index[static_cast<uint32_t>(g)] = static_cast<int>(g);
        return f;
    }
    // The table: for each glyph its characters, then a separator; a
    // sequence marker starts combining sequences, which are skipped.
    size_t i = table;
    for (size_t g = 0; g < count && i < s.size(); ++g) {
        bool in_sequence = false;
        while (i < s.size()) {
            uint32_t ch;
            if (psf2) {
                uint8_t b = static_cast<uint8_t>(s[i]);
                // The raw byte is tested before decoding, which is sound because 0xFF and 0xFE
                // never occur in UTF-8.
                if (b == 0xFF) {
                    ++i;
                    break;
                }
                if (b == 0xFE) {
                    ++i;
                    in_sequence = true;
                    continue;
                }
                ch = utf8_next(s, i);
            } else {
                if (i + 1 >= s.size()) {
                    // A lone last byte cannot form a 16-bit entry; moving to the end stops the
                    // outer loop as well.
                    i = s.size();
                    break;
                }
                ch = static_cast<uint32_t>(static_cast<uint8_t>(s[i])) |
                     static_cast<uint32_t>(static_cast<uint8_t>(s[i + 1])) << 8;
                i += 2;
                if (ch == 0xFFFF) break;
                if (ch == 0xFFFE) {
                    in_sequence = true;
                    continue;
                }
            }
            // emplace keeps an existing entry, so a character listed under two glyphs stays with
            // the first.
            if (!in_sequence) f.index.emplace(ch, static_cast<int>(g));
        }
    }
    return f;
}

int font_merge(Font& font, const Font& more) {
    // Equal widths also mean equal row_bytes, so bitmaps can be copied unchanged.
    if (font.width != more.width || font.height != more.height) return 0;
    int added = 0;
    // Lets characters that share a glyph in more share a single copy in font.
    std::map<int, int> copied;  // glyph of more -> glyph of font
    for (const auto& [ch, g] : more.index) {
        if (font.index.count(ch)) continue;
        auto it = copied.find(g);
        if (it == copied.end()) {
            // The copy is appended, so its number is the glyph count before the insert: 4096 bytes
            // of 16 one-byte rows give 256.
            int n = static_cast<int>(font.glyphs.size() /
                                     (static_cast<size_t>(font.height) * font.row_bytes));
            const uint8_t* src = more.row(g, 0);
            font.glyphs.insert(font.glyphs.end(), src,
                               src + static_cast<size_t>(font.height) * font.row_bytes);
            it = copied.emplace(g, n).first;
        }
        font.index[ch] = it->second;
        ++added;
    }
    return added;
}

Font font_load(const std::string& path, std::string& why) {
    gzFile z = gzopen(path.c_str(), "rb");  // reads plain files as they are
    if (!z) {
        why = "cannot open " + path;
        return Font{};
    }
    std::string bytes;
    char buf[65536];
    int n;
    while ((n = gzread(z, buf, sizeof buf)) > 0) bytes.append(buf, static_cast<size_t>(n));
    gzclose(z);
    // n still holds the last gzread result: 0 at the end of the data, negative on an error, when
    // the bytes gathered are dropped.
    if (n < 0) {
        why = "cannot read " + path;
        return Font{};
    }
    return font_parse(bytes, why);
}

}  // namespace screenshot
