#include "toolkit/dos/older/file_stamp.h"

#include "platform/dirs.h"

namespace older {

int handle_stamp_get(int handle, FileDate* d, FileTime* t) {
    uint16_t date, time;
    int r = pc::handle_stamp_get(handle, &date, &time);
    if (r < 0) return -r;
    d->year = static_cast<int16_t>(date >> 9);
    d->month = static_cast<int16_t>((date >> 5) & 0x0F);
    d->day = static_cast<int16_t>(date & 0x1F);
    t->hour = static_cast<int16_t>(time >> 11);
    t->minute = static_cast<int16_t>((time >> 5) & 0x3F);
    t->twosec = static_cast<int16_t>(time & 0x1F);
    return 0;
}

int handle_stamp_put(int handle, const FileDate* d, const FileTime* t) {
    // Each field is masked to its width so that one field cannot spill into
    // the next.
    unsigned date = ((d->year & 0x7Fu) << 9) | ((d->month & 0x0Fu) << 5) | (d->day & 0x1Fu);
    unsigned time = ((t->hour & 0x1Fu) << 11) | ((t->minute & 0x3Fu) << 5) | (t->twosec & 0x1Fu);
    int r = pc::handle_stamp_put(handle, static_cast<uint16_t>(date), static_cast<uint16_t>(time));
    return r < 0 ? -r : 0;
}

}  // namespace older
