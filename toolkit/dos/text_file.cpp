#include "toolkit/dos/text_file.h"

#include <cstring>

#include "platform/byte_scan.h"
#include "platform/dirs.h"
#include "platform/files.h"
#include "toolkit/dos/line_tally.h"
#include "toolkit/dos/text_file_tally.h"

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
    unsigned char* buf;
    long long size;
    long long pos = 0, len = 0;
    bool failed = false;

    int fill() {
        long long r = pc::file_read(handle, buf, size);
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

// File size as a search for plain files gives it: -1 when nothing is found
// (a directory is no plain file either), -9 for a device or a pipe, which
// exist but hold no file (never opened: no wait on a pipe), -3 for a name
// that exists but cannot be looked at; else the size.
long long plain_size(const char* path) {
    long long size = pc::file_size_of(path);
    if (size == -pc::dos_err_function) {  // a machine without the size query
        int h = pc::file_open(path, pc::open_read, 0);
        if (h < 0) return -1;
        size = pc::file_length(h);
        pc::file_close(h);
    }
    if (size == -pc::dos_err_access_denied) {
        int attr = pc::file_get_attr(path);
        if (attr >= 0 && (attr & pc::dos_attr_directory)) return -1;
        if (attr >= 0 && (attr & pc::dos_attr_system)) return -9;
        return -3;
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

int kind_of_open(TextStream& s, LineTally* lines) {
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
    // The rest from the start: the first two characters are text already,
    // and the lines, when asked for, are counted from the same bytes.
    for (;;) {
        if (s.len > 0) {
            size_t bad = pc::byte_scan(s.buf, static_cast<size_t>(s.len), pc::ByteSet::non_text);
            if (bad < static_cast<size_t>(s.len)) return s.buf[bad] == 0 ? -7 : -8;
            if (lines) lines->feed(s.buf, s.buf + s.len);
        }
        if (s.failed) return -4;
        if (!s.fill()) {
            if (s.failed) return -4;
            if (lines) lines->finish();
            return 2;
        }
    }
}

}  // namespace

int text_file_classify(const char* path, unsigned char* buf, long long size, LineTally* lines) {
    if (!path || !*path) return -1;
    long long plain = plain_size(path);
    if (plain == -1) return -2;
    if (plain == -3 || plain == -9) return static_cast<int>(plain);
    if (plain == 0) return -5;
    if (plain > 0 && plain <= 2) return -6;
    TextStream s{pc::file_open(path, pc::open_read, 1), buf, size};
    if (s.handle < 0) return -3;
    int kind = kind_of_open(s, lines);
    pc::file_close(s.handle);
    return kind;
}

int text_file_kind(const char* path) {
    unsigned char buf[30720];  // as large as the line counter's; one a call
    return text_file_classify(path, buf, sizeof buf, nullptr);
}
