// Reading and writing one file's stamp.
#include "toolkit/dos/file_stamp.h"

#include "platform/dirs.h"
#include "toolkit/dos/file_find.h"

void stamp_unpack(unsigned date, unsigned time, CalDate* d, TimeRec* t) {
    if (d) {
        d->year = static_cast<int32_t>((date >> 9) + 1980);
        d->month = static_cast<int16_t>((date >> 5) & 0x0F);
        d->day = static_cast<int16_t>(date & 0x1F);
        date_is_valid_g(d);  // daynum and valid follow the fields
    }
    if (t) {
        t->hour = static_cast<uint8_t>(time >> 11);
        t->minute = static_cast<uint8_t>((time >> 5) & 0x3F);
        t->second = static_cast<uint8_t>((time & 0x1F) * 2);
        t->hundredths = 0;
    }
}

void stamp_pack(const CalDate* d, const TimeRec* t, unsigned* date, unsigned* time) {
    int32_t year = d->year;
    unsigned month = static_cast<unsigned>(d->month), day = static_cast<unsigned>(d->day);
    unsigned hour = t->hour, minute = t->minute, second = t->second;
    // The packed date holds 1980..2107; a moment outside is held at the end
    // it passed, rather than wrapped into some other year.
    if (year < 1980) {
        year = 1980, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    } else if (year > 2107) {
        year = 2107, month = 12, day = 31, hour = 23, minute = 59, second = 58;
    }
    *date = (static_cast<unsigned>(year - 1980) << 9) | ((month & 0x0F) << 5) | (day & 0x1F);
    *time = ((hour & 0x1F) << 11) | ((minute & 0x3F) << 5) | ((second >> 1) & 0x1F);
}

int file_stamp_by_name(const char* path, CalDate* d, TimeRec* t) {
    if (file_find_first(path, 0) != 0) return -1;
    const pc::FindData* f = file_search_buffer();
    stamp_unpack(f->date, f->time, d, t);
    return 0;
}

int handle_stamp_get(int handle, CalDate* d, TimeRec* t) {
    uint16_t date, time;
    int r = pc::dos_stamp_get(handle, &date, &time);
    if (r < 0) return r;
    stamp_unpack(date, time, d, t);
    return 0;
}

int handle_stamp_put(int handle, const CalDate* d, const TimeRec* t) {
    unsigned date, time;
    stamp_pack(d, t, &date, &time);
    return pc::dos_stamp_set(handle, static_cast<uint16_t>(date), static_cast<uint16_t>(time));
}

int stamp_check(CalDate* d, TimeRec* t) {
    if (d && d->year < 1980) return stamp_err_year;
    if (d && !date_is_valid_g(d)) return stamp_err_date;
    if (t && !time_valid(t)) return stamp_err_time;
    if (!d && !t) return stamp_err_nothing;
    return 0;
}

int handle_stamp_set(int handle, CalDate* d, TimeRec* t) {
    if (int refused = stamp_check(d, t)) return refused;
    CalDate date{};
    TimeRec time{};
    if (!d || !t) {
        int r = handle_stamp_get(handle, &date, &time);
        if (r < 0) return r;
    }
    if (d) date = *d;
    if (t) time = *t;
    return handle_stamp_put(handle, &date, &time);
}
