/*
 * Writes a time by formatting only the pieces time_parts asks for, joining all four with fixed
 * punctuation, and then stripping what the empty pieces leave at the ends. The am/pm word comes
 * last, so that the stripping cannot touch the dots of "p.m.".
 */
#include "toolkit/text/time_text.h"

#include <cstdio>

#include "toolkit/text/text_ops.h"

void time_style_init(TimeStyle* f) {
    *f = TimeStyle{};
    f->separator = ':';
}

static const char* ampm_word(int style, bool pm) {
    switch (style) {
        case 0:
            return pm ? "pm" : "am";
        case 1:
            return pm ? "p.m." : "a.m.";
        case 2:
            return pm ? "PM" : "AM";
        default:
            return "";
    }
}

char* time_text(const TimeRec* t, const TimeStyle* f, char* out) {
    const int parts = f->time_parts;
    const bool show_hour = parts <= 2;
    // The pieces of the text being built.
    char hour_piece[8] = "", minute_piece[8] = "", second_piece[8] = "", hundredths_piece[8] = "";
    if (show_hour) {
        int h = t->hour;
        // Only the local h is reduced, 15 to 3; t->hour keeps the full hour, from which am or pm
        // is chosen below.
        if (!f->clock24 && h >= 13 && h <= 23) h -= 12;
        std::snprintf(hour_piece, sizeof hour_piece, f->hour_zero_pad ? "%02d" : "%d", h);
    }
    if (parts <= 4) std::snprintf(minute_piece, sizeof minute_piece, "%02d", t->minute);
    if (parts >= 1) std::snprintf(second_piece, sizeof second_piece, "%02d", t->second);
    if (parts == 2 || parts >= 4)
        std::snprintf(hundredths_piece, sizeof hundredths_piece, "%02d", t->hundredths);
    // The pieces hold at most three digits each, so the text always fits;
    // snprintf still bounds it.
    if (std::snprintf(out, time_text_size, "%s%c%s%c%s.%s", hour_piece, f->separator,
                      minute_piece, f->separator, second_piece, hundredths_piece) >= time_text_size)
        out[time_text_size - 1] = 0;
    // With ':' as separator and time_parts 0, "9:05:." first loses its dot, which uncovers the
    // colon, then becomes "9:05"; with 5, "::07.50" becomes "07.50".
    text_strip_trail(out, '.');
    text_strip_both(out, ':');
    if (!f->clock24 && show_hour) {
        text_append(out, " ");
        text_append(out, ampm_word(f->ampm_style, t->hour >= 12));
    }
    return out;
}
