// The ROM's release date.
#include <cstring>

#include "platform/bios_disk.h"
#include "toolkit/calendar/calendar.h"
#include "toolkit/dos/disk_bios.h"

// A decimal field of the date ending at stop (or at the end); false when
// there are no digits.
static bool field(const char*& p, char stop, int* value) {
    int v = 0, digits = 0;
    while (*p >= '0' && *p <= '9' && digits < 4) v = v * 10 + (*p++ - '0'), ++digits;
    if (!digits || (stop ? *p != stop : *p != 0)) return false;
    if (stop) ++p;
    *value = v;
    return true;
}

int32_t rom_date(char* text) {
    char date[9];
    pc::bios_rom_date(date);
    date[8] = 0;
    if (text) std::memcpy(text, date, sizeof date);
    const char* p = date;
    int month, day, year;
    if (!field(p, '/', &month) || !field(p, '/', &day) || !field(p, 0, &year)) return -1;
    // Two digits cannot tell the century: no PC ROM predates 1980.
    if (year < 100) year += year < 80 ? 2000 : 1900;
    CalDate d{};
    d.day = static_cast<int16_t>(day);
    d.month = static_cast<int16_t>(month);
    d.year = year;
    if (!date_is_valid_g(&d)) return -1;
    return date_to_jdn_g(&d);
}
