// Reading and writing one file's stamp.
#include "toolkit/dos/file_stamp.h"

#include "platform/dirs.h"
#include "platform/dirs_stamp.h"
#include "toolkit/dos/file_find.h"

// Either record may be null and is then skipped.
void stamp_unpack(unsigned date, unsigned time, CalDate* d, TimeRec* t) {
    pc::StampFields f = pc::stamp_unpack(static_cast<uint16_t>(date), static_cast<uint16_t>(time));
    if (d) {
        d->year = f.year;
        d->month = static_cast<int16_t>(f.month);
        d->day = static_cast<int16_t>(f.day);
        date_is_valid_g(d);  // daynum and valid follow the fields
    }
    if (t) {
        t->hour = static_cast<uint8_t>(f.hour);
        t->minute = static_cast<uint8_t>(f.minute);
        t->second = static_cast<uint8_t>(f.second);
        // The packed time counts in two-second steps and has no hundredths.
        t->hundredths = 0;
    }
}

// Both records are required here; handle_stamp_set fills in a missing half before it gets this
// far. The words are packed into locals first, so a refusal leaves the caller's untouched.
bool stamp_pack(const CalDate* d, const TimeRec* t, unsigned* date, unsigned* time) {
    uint16_t pd, pt;
    if (!pc::stamp_pack({d->year, d->month, d->day, t->hour, t->minute, t->second}, &pd, &pt))
        return false;
    *date = pd;
    *time = pt;
    return true;
}

int file_stamp_by_name(const char* path, CalDate* d, TimeRec* t) {
    FileSearch s;
    if (file_find_first(&s, path, 0) != 0) return -1;
    const pc::FindData* f = &s.dta;
    stamp_unpack(f->date, f->time, d, t);
    return 0;
}

int handle_stamp_get(int handle, CalDate* d, TimeRec* t) {
    uint16_t date, time;
    int r = pc::handle_stamp_get(handle, &date, &time);
    if (r < 0) return r;
    stamp_unpack(date, time, d, t);
    return 0;
}

int handle_stamp_put(int handle, const CalDate* d, const TimeRec* t) {
    unsigned date, time;
    if (!stamp_pack(d, t, &date, &time)) return stamp_err_unstorable;
    return pc::handle_stamp_put(handle, static_cast<uint16_t>(date), static_cast<uint16_t>(time));
}

// The year goes first, so a valid date in 1975 gives stamp_err_year and not stamp_err_date. A null
// half skips its tests, which leaves the case of two nulls for the end.
int stamp_check(CalDate* d, TimeRec* t) {
    if (d && (d->year < pc::stamp_first_year || d->year > pc::stamp_last_year))
        return stamp_err_year;
    if (d && !date_is_valid_g(d)) return stamp_err_date;
    if (t && !time_valid(t)) return stamp_err_time;
    if (!d && !t) return stamp_err_nothing;
    return 0;
}

// DOS writes date and time together, so when one is missing the file's present stamp is read first
// and the given half laid over it. With only a time given, the date read is written back. If that
// read fails, nothing is written.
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
