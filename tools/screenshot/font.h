// A console font in PSF form (version 1 or 2, gzip-compressed or not), as
// the Linux console fonts are shipped, with its Unicode table.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace screenshot {

struct Font {
    int width = 0, height = 0;
    int row_bytes = 0;              // bytes of one glyph row
    std::vector<uint8_t> glyphs;    // glyph after glyph, height rows each
    std::map<uint32_t, int> index;  // Unicode character -> glyph
    // The bits of glyph g, row y; bit 7 of byte 0 is the leftmost pixel.
    const uint8_t* row(int g, int y) const {
        return glyphs.data() + (static_cast<size_t>(g) * height + y) * row_bytes;
    }
    // The glyph of a character, or -1.
    int find(uint32_t ch) const {
        auto it = index.find(ch);
        return it == index.end() ? -1 : it->second;
    }
};

// Reads a font file; empty why on success, else the reason.
Font font_load(const std::string& path, std::string& why);
// The same from the file's bytes, already uncompressed.
Font font_parse(const std::string& bytes, std::string& why);
// Adds to font the glyphs of the characters it lacks that more has; both
// must have the same cell size.  Answers the number of characters added.
int font_merge(Font& font, const Font& more);

}  // namespace screenshot
