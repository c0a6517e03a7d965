/*
 * Looks up weekday and month names by number, with "Error" entries at the edges of the tables and
 * null beyond them, and picks the English suffix for a day number.
 */
#include "toolkit/text/date_text.h"

static const char* const weekday_names[8] = {"Sunday",   "Monday", "Tuesday",  "Wednesday",
                                             "Thursday", "Friday", "Saturday", "Error"};

static const char* const month_names[14] = {
    "Error", "January", "February",  "March",   "April",    "May",      "June",
    "July",  "August",  "September", "October", "November", "December", "Error"};

const char* day_name(int weekday) {
    return weekday >= 0 && weekday <= 7 ? weekday_names[weekday] : nullptr;
}

const char* month_name(int month) {
    return month >= 0 && month <= 13 ? month_names[month] : nullptr;
}

const char* ordinal_suffix(int16_t n) {
    // Read as unsigned, so the remainders are never negative: -1 becomes 65535 and gets "th".
    unsigned u = static_cast<uint16_t>(n);
    // 11 and 111 leave 11 modulo 100 and take "th", while 121 leaves 21 and takes "st".
    if (u % 10 == 1 && u % 100 != 11) return "st";
    if (u % 10 == 2 && u % 100 != 12) return "nd";
    if (u % 10 == 3 && u % 100 != 13) return "rd";
    return "th";
}
