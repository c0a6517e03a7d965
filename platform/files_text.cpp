// Text-mode reads, the same on every machine: DOS's C library read a file
// opened in text mode with carriage return + line feed as one line feed and
// Ctrl-Z as the end of the data.  The machines keep bytes only; the bytes
// are translated here, in the caller's buffer, keeping the file position
// exact, so a seek or a length means on a text handle what it means on any.
#include <cstring>

#include "platform/byte_scan.h"
#include "platform/dos_state.h"
#include "platform/files.h"

namespace pc {

namespace {

// Which handles of the machine read in text mode (DosState::text_mode).
constexpr int max_marked = DosState::max_marked;

bool is_text(const Machine* m, int h) {
    return h >= 0 && h < max_marked && dos_state(m).text_mode[h];
}

void mark(const Machine* m, int h, bool text) {
    if (h >= 0 && h < max_marked) dos_state(m).text_mode[h] = text;
}

// The r bytes just read into buf, translated; the bytes left, or a negative
// DOS error when the file could not be left where the data stop.
long long translate(const Machine* m, int h, char* buf, long long r) {
    const unsigned char* u = reinterpret_cast<const unsigned char*>(buf);
    size_t first = byte_scan(u, static_cast<size_t>(r), ByteSet::cr_or_ctrl_z);
    if (first == static_cast<size_t>(r)) return r;  // nothing to translate
    if (const void* z = std::memchr(buf + first, 0x1A, static_cast<size_t>(r) - first)) {
        long long at = static_cast<const char*>(z) - buf;
        long long back = m->files->seek(m, h, at - r, 1);  // stand on the Ctrl-Z
        if (back < 0) return back;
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
        p = cr + 1;
        if (p < end) {
            if (*p != '\n') *out++ = '\r';  // a lone carriage return stays
            continue;
        }
        // The bytes end on a carriage return: the file's next byte decides,
        // and a line feed there is taken into this read.
        char next;
        long long got = m->files->read(m, h, &next, 1);
        if (got < 0) return got;
        if (got == 1 && next != '\n') {
            long long back = m->files->seek(m, h, -1, 1);
            if (back < 0) return back;
        }
        *out++ = got == 1 && next == '\n' ? '\n' : '\r';
        break;
    }
    return out - buf;
}

}  // namespace

int file_open(const char* path, int access, int text) {
    const Machine* m = &machine();
    int h = m->files->open(m, path, access);
    if (h >= max_marked && text) {  // no mark for it: refused, never read untranslated
        m->files->close(m, h);
        return -dos_err_too_many_open;
    }
    mark(m, h, text != 0);
    return h;
}

int file_create(const char* path) {
    const Machine* m = &machine();
    int h = m->files->create(m, path);
    mark(m, h, false);
    return h;
}

int file_close(int h) {
    const Machine* m = &machine();
    int r = m->files->close(m, h);
    mark(m, h, false);
    return r;
}

long long file_read(int h, void* buf, long long n) {
    const Machine* m = &machine();
    long long r = m->files->read(m, h, buf, n);
    if (r <= 0 || !is_text(m, h)) return r;
    return translate(m, h, static_cast<char*>(buf), r);
}

}  // namespace pc
