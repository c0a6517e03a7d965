/*
 * Turns untrusted text into printable text in one pass over its bytes. Each byte is either copied,
 * written as an escape or, when UTF-8 is kept, taken together with the rest of a sequence that
 * utf8_length accepts.
 */
#include "platform/escape_text.h"

namespace pc {

// Length of the well-formed UTF-8 sequence at s[i] (2-4), or 0: no
// overlong forms, no surrogates, nothing past U+10FFFF, and no C1 control
// (U+0080-U+009F), which terminals obey as they do ESC.
static size_t utf8_length(const std::string& s, size_t i) {
    auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
    if (n == 0 || c > 0xF4 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((b(i + k) & 0xC0) != 0x80) return 0;
    // The mask drops the length bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four.
    unsigned cp = c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) cp = cp << 6 | (b(i + k) & 0x3F);
    // The least code point that needs n bytes; a smaller one is an overlong form.
    static const unsigned least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || cp <= 0x9F) return 0;
    return n;
}

std::string escape_text(const std::string& s, bool keep_utf8) {
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80 && keep_utf8) {
            if (size_t n = utf8_length(s, i)) {
                out.append(s, i, n);
                i += n;
                continue;
            }
        }
        // A refused sequence gives up one byte only, and the next is judged afresh: C2 9B, a C1
        // control, becomes \xc2\x9b.
        ++i;
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == 0x1b) {
            out += "\\e";
        } else if (c < 0x20 || c >= 0x7F) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace pc
