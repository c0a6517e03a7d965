// Text-mode reads of the host: DOS's C library read files in text mode with
// carriage return + line feed as one line feed and Ctrl-Z as the end of the
// data.  Linux does not translate, so the bytes are translated here, in the
// caller's buffer, keeping the file position exact: nothing is held back
// between reads.
#include <unistd.h>

#include <cstring>

#include "platform/host/files_host.h"

namespace pc::host {

long long text_translate(int fd, char* buf, long long r) {
    if (r <= 0) return r;
    if (const void* z = std::memchr(buf, 0x1A, static_cast<size_t>(r))) {
        long long at = static_cast<const char*>(z) - buf;
        ::lseek(fd, static_cast<off_t>(at - r), SEEK_CUR);  // stand on the Ctrl-Z
        r = at;
    }
    char* out = buf;
    const char* p = buf;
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
