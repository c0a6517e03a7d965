// Copying a text file to the printer (with a left margin and a closing form
// feed) or to standard output, in pieces of at most one 79-character line.
#include <cstring>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "toolkit/screen/echo.h"
#include "toolkit/screen/keys.h"

namespace {

constexpr int piece_max = 79;

// Reads a text-mode file line by line through a block buffer.
struct PieceReader {
    int handle;
    char buf[512];
    int pos = 0;
    int len = 0;
    bool failed = false;

    // The next piece (up to and including a line end, at most max bytes)
    // into out; its length, 0 at the end of the file or after a failed read.
    int next(char* out, int max) {
        int n = 0;
        while (n < max) {
            if (pos == len) {
                long long r = pc::file_read(handle, buf, sizeof buf);
                if (r < 0) failed = true;
                if (r <= 0) break;
                len = static_cast<int>(r);
                pos = 0;
            }
            char c = buf[pos++];
            out[n++] = c;
            if (c == '\n') break;
        }
        return n;
    }
};

void out_write(bool printing, const char* s, int n) {
    if (printing)
        pc::printer_write(s, n);
    else
        pc::console_write(pc::handle_stdout, s, n);
}

// A key waiting is taken; answers whether it was Escape.
bool escape_typed() {
    if (pc::bios_key_peek() < 0) return false;
    return (pc::bios_key_read() & 0xFF) == 0x1B;
}

}  // namespace

int print_file(const char* name, const char* destination, int abortable) {
    bool printing = std::strcmp(destination, "stdprn") == 0;
    if (abortable) key_flush();
    int h = pc::file_open(name, pc::open_read, 1);
    if (h < 0) return -1;
    PieceReader reader{h};
    char piece[piece_max];
    bool stopped = false;
    int n;
    while ((n = reader.next(piece, piece_max)) > 0) {
        if (printing) out_write(true, "     ", 5);
        out_write(printing, piece, n);
        if (abortable && escape_typed()) {
            stopped = true;
            break;
        }
    }
    int result = (!stopped && reader.failed) ? -2 : 0;
    if (printing) {
        out_write(true, "\f\r", 2);
        pc::printer_flush();
    }
    pc::file_close(h);
    return result;
}
