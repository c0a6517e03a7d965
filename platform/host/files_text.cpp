// Text-mode reads of the host: DOS's C library read files in text mode with
// carriage return + line feed as one line feed and Ctrl-Z as the end of the
// data.  Linux does not translate, so the bytes are translated here, in the
// caller's buffer, keeping the file position exact: nothing is held back
// between reads.
#include <unistd.h>

#include <cstdint>
#include <cstring>

#include "platform/host/files_host.h"

namespace pc::host {

// Index of the first carriage return or Ctrl-Z of p[0..n), or n: one pass
// of 256 bytes a step, built twice, the wider build chosen at start on
// processors that have it.
using Bytes32 = unsigned char __attribute__((vector_size(32)));

[[gnu::target_clones("avx2", "default")]] static size_t first_cr_or_eof(const char* s, size_t n) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
    size_t i = 0;
    for (; i + 256 <= n; i += 256) {
        Bytes32 hit = {};
#pragma GCC unroll 8
        for (int k = 0; k < 8; ++k) {
            Bytes32 a;
            std::memcpy(&a, p + i + 32 * k, sizeof a);
            hit |= (Bytes32)((a == 13) | (a == 26));
        }
        uint64_t q[4];
        std::memcpy(q, &hit, sizeof q);
        if (q[0] | q[1] | q[2] | q[3]) break;
    }
    for (; i < n; ++i)
        if (p[i] == 13 || p[i] == 26) return i;
    return n;
}

long long text_translate(int fd, char* buf, long long r) {
    if (r <= 0) return r;
    size_t first = first_cr_or_eof(buf, static_cast<size_t>(r));
    if (first == static_cast<size_t>(r)) return r;  // nothing to translate
    if (const void* z = std::memchr(buf + first, 0x1A, static_cast<size_t>(r) - first)) {
        long long at = static_cast<const char*>(z) - buf;
        ::lseek(fd, static_cast<off_t>(at - r), SEEK_CUR);  // stand on the Ctrl-Z
        r = at;
    }
    char* out = buf + first;  // the bytes before the first are in place
    const char* p = buf + first;
    const char* end = buf + r;
    while (p < end) {
        const char* cr =
            static_cast<const char*>(std::memchr(p, '\r', static_cast<size_t>(end - p)));
        if (!cr) cr = end;
        if (out != p) std::memmove(out, p, static_cast<size_t>(cr - p));
        out += cr - p;
        if (cr == end) break;
        if (cr + 1 < end) {
            p = cr + 1;
            if (*p != '\n') *out++ = '\r';  // a lone carriage return stays
            continue;
        }
        // The buffer ends on a carriage return: the next byte of the file
        // decides, and a line feed after it is taken into this read.
        char next;
        off_t here = ::lseek(fd, 0, SEEK_CUR);
        if (here >= 0 && ::pread(fd, &next, 1, here) == 1 && next == '\n') {
            ::lseek(fd, 1, SEEK_CUR);
            *out++ = '\n';
        } else {
            *out++ = '\r';
        }
        break;
    }
    return out - buf;
}

}  // namespace pc::host
