/*
 * Edits a line in the caller's buffer, echoing each change; no terminator is stored.
 */
#include "platform/console_common.h"

namespace pc {

void LineEdit::key(int c) {
    // Tested before the full check, so a full line can still be shortened.
    if (c == 0x08) {
        rub_out();
        return;
    }
    if (n_ >= max_) {
        write_(handle_stdout, "\a", 1);
        return;
    }
    buf_[n_++] = static_cast<char>(c);
    char ch = static_cast<char>(c);
    write_(handle_stdout, &ch, 1);
}

void LineEdit::rub_out() {
    if (n_ == 0) return;
    --n_;
    write_(handle_stdout, "\b \b", 3);
}

void LineEdit::end() {
    write_(handle_stdout, "\r", 1);
}

}  // namespace pc
