#include "toolkit/dos/text_file_scan.h"

#include <cstdint>
#include <cstring>

#include "toolkit/dos/text_file.h"

// Sixteen bytes at a time: a byte is bad when it lies below the blank and is
// none of tab, line feed and form feed.
using Bytes16 = unsigned char __attribute__((vector_size(16)));

static Bytes16 bad_bytes(const unsigned char* p) {
    Bytes16 v;
    std::memcpy(&v, p, sizeof v);
    return (Bytes16)((v < 32) & (v != 9) & (v != 10) & (v != 12));
}

size_t text_first_non_text(const unsigned char* p, size_t n) {
    size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        Bytes16 any = bad_bytes(p + i) | bad_bytes(p + i + 16) | bad_bytes(p + i + 32) |
                      bad_bytes(p + i + 48);
        uint64_t half[2];
        std::memcpy(half, &any, sizeof half);
        if (half[0] | half[1]) break;
    }
    for (; i < n; ++i)
        if (!is_text_char(p[i])) return i;
    return n;
}
