// The line editor of the data-entry fields.
#include <cstring>

#include "toolkit/screen/field.h"
#include "toolkit/screen/keys.h"
#include "toolkit/screen/screen_state.h"
#include "toolkit/screen/tone.h"
#include "toolkit/screen/video.h"

char* field_edit(ScreenState* s, char* buffer, int max, int attr, int escape_ok) {
    int at = cursor_get();
    int row = at >> 8, col = at & 0xFF;
    // The field and the cursor after a full field stay on the row.
    if (max > 79 - col) max = 79 - col;
    if (max < 0) max = 0;
    int len = static_cast<int>(std::strlen(buffer));
    if (len > max) buffer[len = max] = 0;
    if (attr != 0 && max > 0) clear_rect(row, col, row, col + max - 1, attr);
    cursor_set(row, col);
    write_plain(buffer);
    cursor_col(col + len);
    cursor_show(1);
    bool first = true;

    auto erase_last = [&] {
        cursor_col(col + len - 1);
        put_char(' ');
        --len;
    };
    for (;;) {
        KeyCode k = key_read(s);
        int c = k & 0xFF;
        if (c == 0x0D) {
            buffer[len] = 0;
            break;
        }
        if (c == 0x1B && (escape_ok == 1 || s->keys.key_ended)) {
            buffer[0] = 0;
            break;
        }
        if ((c == 0x08 || k == key_left) && len > 0) {
            erase_last();
            first = false;
        } else if (c >= 0x20 && first && max > 0) {
            while (len > 0) erase_last();
            buffer[len++] = static_cast<char>(c);
            tty_char(c);
            first = false;
        } else if (c >= 0x20 && len < max) {
            buffer[len++] = static_cast<char>(c);
            tty_char(c);
        } else {
            tone_error();
        }
    }
    cursor_show(0);
    return buffer;
}

char* field_input(ScreenState* s, char* buffer, int max) {
    buffer[0] = 0;
    return field_edit(s, buffer, max, 0, 0);
}
