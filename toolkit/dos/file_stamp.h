// File date and time stamps: DOS's packed words to and from CalDate and
// TimeRec, read by name or through a handle, set through a handle, and set
// on every file that matches a pattern.
#pragma once

#include "toolkit/calendar/calendar.h"
#include "toolkit/calendar/time_rec.h"
#include "toolkit/dos/path_normalize.h"

// Refusals shared by handle_stamp_set and file_stamp_set_all, tested in
// this order.
inline constexpr int stamp_err_year = -4;     // the date's year is outside 1980..2107
inline constexpr int stamp_err_date = -2;     // the date is not a valid Gregorian date
inline constexpr int stamp_err_time = -7;     // time_valid refuses the time
inline constexpr int stamp_err_nothing = -5;  // neither date nor time given
inline constexpr int stamp_err_spec = -1;     // the attribute specification is refused
inline constexpr int stamp_err_path = -3;     // path_split refuses the path
// handle_stamp_put: DOS's "invalid data", for a stamp the packed words cannot hold.
inline constexpr int stamp_err_unstorable = -13;

// The stamp of the first plain file matching path, into whichever records
// are given: 0, or -1 when nothing matches.
int file_stamp_by_name(const char* path, CalDate* d, TimeRec* t);
// The stamp of an open handle: 0, or the DOS error code negated.
int handle_stamp_get(int handle, CalDate* d, TimeRec* t);
// Writes date and time (hundredths dropped, seconds in two-second steps):
// 0, or the DOS error code negated; a stamp that a directory entry cannot
// hold (a year outside 1980..2107, a field out of its range) is refused
// with stamp_err_unstorable and the file keeps its stamp.
int handle_stamp_put(int handle, const CalDate* d, const TimeRec* t);
// The refusal of the first of year, date, time and nothing given that
// applies to a stamp to set, or 0 (the date's daynum and valid are filled).
int stamp_check(CalDate* d, TimeRec* t);
// Sets the given halves, keeping the file's other half.
int handle_stamp_set(int handle, CalDate* d, TimeRec* t);
// The files a file_stamp_set_all matched and did not stamp (it could not
// open them, or the stamp was not written), by their full DOS names: how
// many, and the first file_stamp_missed_kept of them.
inline constexpr int file_stamp_missed_kept = 100;
struct StampMissed {
    int count = 0;
    char names[file_stamp_missed_kept][path_size + 16];
};
// Stamps every file matching path that passes the filter of spec (null:
// the default filter): the number of files whose stamp was written, or a
// refusal code above.  The files missed go into missed when it is given.
int file_stamp_set_all(char* path, char* spec, CalDate* d, TimeRec* t,
                       StampMissed* missed = nullptr);
// How many files were missed, and the i-th of those kept (nullptr past them).
int file_stamp_missed_count(const StampMissed* missed);
const char* file_stamp_missed(const StampMissed* missed, int i);

// DOS's packed forms: packing answers false, and leaves the words alone,
// for a stamp they cannot hold.
void stamp_unpack(unsigned date, unsigned time, CalDate* d, TimeRec* t);
bool stamp_pack(const CalDate* d, const TimeRec* t, unsigned* date, unsigned* time);
