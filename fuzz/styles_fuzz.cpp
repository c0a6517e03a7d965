// Date and time text under any style fields and any date or time.
#include <cstdlib>
#include <cstring>

#include "toolkit/calendar/calendar.h"
#include "toolkit/text/date_text.h"
#include "toolkit/text/time_text.h"

// Copies the next sizeof(T) bytes and moves p past them. When fewer remain, the rest of v stays
// zero, so a short or empty input still fills each field.
template <typename T>
static T take(const uint8_t*& p, const uint8_t* end) {
    T v{};
    size_t n = sizeof v < static_cast<size_t>(end - p) ? sizeof v : static_cast<size_t>(end - p);
    std::memcpy(&v, p, n);
    p += n;
    return v;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint8_t* p = data;
    const uint8_t* end = data + size;
    DateStyle ds;
    date_style_init(&ds);
    // Style values go in unclamped. The order of the takes ties input bytes to fields, so a new
    // one in the middle changes what saved inputs mean.
    ds.zero_pad = take<int16_t>(p, end);
    ds.two_digit_year = take<int16_t>(p, end);
    ds.month_as_name = take<int16_t>(p, end);
    ds.month_as_abbr = take<int16_t>(p, end);
    ds.day_ordinal = take<int16_t>(p, end);
    ds.weekday_full = take<int16_t>(p, end);
    ds.weekday_abbr = take<int16_t>(p, end);
    ds.year_commas = take<int16_t>(p, end);
    ds.comma_after_day = take<int16_t>(p, end);
    ds.order = take<int16_t>(p, end);
    ds.separator = take<char>(p, end);
    CalDate d{};
    // Nothing is range-checked here, so day 0 or month 13 reaches date_text.
    d.day = take<int16_t>(p, end);
    d.month = take<int16_t>(p, end);
    d.year = take<int32_t>(p, end);
    char cal = (take<uint8_t>(p, end) & 1) ? 'J' : 'G';
    char out[date_text_size + 16];
    // The fill is nonzero, so a zero found below must have been written by date_text.
    std::memset(out, 0x55, sizeof out);
    date_text(&d, &ds, out, cal);
    // Only the first date_text_size bytes are searched; a terminator landing in the 16 spare bytes
    // still aborts.
    if (std::memchr(out, 0, date_text_size) == nullptr) std::abort();

    TimeStyle ts;
    time_style_init(&ts);
    ts.hour_zero_pad = take<int16_t>(p, end);
    ts.clock24 = take<int16_t>(p, end);
    ts.time_parts = take<int16_t>(p, end);
    ts.ampm_style = take<int16_t>(p, end);
    ts.separator = take<char>(p, end);
    TimeRec t{};
    // Each part can be 0 to 255, so hour 200 is possible.
    t.hour = take<uint8_t>(p, end);
    t.minute = take<uint8_t>(p, end);
    t.second = take<uint8_t>(p, end);
    t.hundredths = take<uint8_t>(p, end);
    char tout[time_text_size + 16];
    std::memset(tout, 0x55, sizeof tout);
    time_text(&t, &ts, tout);
    if (std::memchr(tout, 0, time_text_size) == nullptr) std::abort();
    return 0;
}
