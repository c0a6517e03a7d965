#include "toolkit/dos/text_file.h"

#include <cstring>

#include "platform/files.h"
#include "toolkit/dos/text_file_scan.h"

int is_text_char(uint16_t c) {
    return c >= 32 || c == 9 || c == 10 || c == 12;
}
int is_control_char(uint16_t c) {
    return !is_text_char(c);
}

namespace {

// A small buffered reader over a text-mode handle: bytes, or -1 at the end
// of the data, -2 after a read error.  A failed read or seek stays failed:
// going back to the start never hides it.
struct TextStream {
    int handle;
    unsigned char buf[30720];  // as large as the line counter's
    long long pos = 0, len = 0;
    bool failed = false;

    int fill() {
        long long r = pc::file_read(handle, buf, sizeof buf);
        pos = 0;
        len = r > 0 ? r : 0;
        if (r < 0) failed = true;
        return len > 0;
    }
    int get() {
        if (pos == len && (failed || !fill())) return failed ? -2 : -1;
        return buf[pos++];
    }
    bool rewind() {
        pos = len = 0;
        if (pc::file_seek(handle, 0, 0) != 0) failed = true;
        return !failed;
    }
};

// File size as a search for plain files gives it: -1 when nothing is found,
// else the size.  A directory, pipe or device is no plain file, so it is not
// found either (and never opened: no wait on a pipe).
long long plain_size(const char* path) {
    long long size = pc::file_size_of(path);
    if (size == -pc::dos_err_function) {  // a machine without the size query
        int h = pc::file_open(path, pc::open_read, 0);
        if (h < 0) return -1;
        size = pc::file_length(h);
        pc::file_close(h);
    }
    return size < 0 ? -1 : size;
}

bool is_object_module(TextStream& s) {
    if (!s.rewind() || s.get() != 0x80) return false;
    int lo = s.get(), hi = s.get();
    if (lo < 0 || hi < 0) return false;
    int len = lo | hi << 8;
    if (len > 14) return false;
    for (int k = 0; k < len; ++k)
        if (s.get() < 0) return false;
    return s.get() >= 0x80;  // the type of the record that follows
}

bool is_zip_archive(TextStream& s) {
    if (!s.rewind() || s.get() != 'P' || s.get() != 'K') return false;
    int b[4];
    for (int& v : b)
        if ((v = s.get()) < 0) return false;
    return b[0] == 3 && b[1] == 4 && (b[2] | b[3] << 8) == 10;
}

int kind_of_open(TextStream& s) {
    int c1 = s.get(), c2 = s.get();
    if (s.failed) return -4;
    if (c1 == 0 || c2 == 0) return -7;
    if (c1 == 'M' && c2 == 'Z') return 3;
    if (c1 == 0x7F && c2 == 'E' && s.get() == 'L' && s.get() == 'F') return 3;
    // A character missing at the end of the data reads as the C library's
    // EOF, which is no control character.
    if ((c1 >= 0 && !is_text_char(static_cast<uint16_t>(c1))) ||
        (c2 >= 0 && !is_text_char(static_cast<uint16_t>(c2))))
        return -8;
    if (is_object_module(s)) return 4;
    if (s.failed) return -4;
    if (is_zip_archive(s)) return 5;
    if (s.failed || !s.rewind()) return -4;
    s.get();
    s.get();
    for (;;) {
        if (s.pos < s.len) {
            size_t bad = text_first_non_text(s.buf + s.pos, static_cast<size_t>(s.len - s.pos));
            if (s.pos + static_cast<long long>(bad) < s.len)
                return s.buf[s.pos + bad] == 0 ? -7 : -8;
        }
        if (s.failed) return -4;
        if (!s.fill()) return s.failed ? -4 : 2;
    }
}

}  // namespace

int text_file_kind(const char* path) {
    if (!path || !*path) return -1;
    long long size = plain_size(path);
    if (size == -1) return -2;
    if (size == 0) return -5;
    if (size > 0 && size <= 2) return -6;
    TextStream s;
    s.handle = pc::file_open(path, pc::open_read, 1);
    if (s.handle < 0) return -3;
    int kind = kind_of_open(s);
    pc::file_close(s.handle);
    return kind;
}
