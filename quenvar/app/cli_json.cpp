// JSON lines of the command line: named fields, one object a line, so that
// a script reads the results without parsing the screens' text.
#include <cstdint>
#include <cstdio>

#include "quenvar/app/cli.h"
#include "quenvar/app/out.h"
#include "quenvar/app/round_lookup.h"
#include "quenvar/engine/calendar_round.h"
#include "quenvar/engine/correlation.h"
#include "quenvar/engine/long_count.h"
#include "quenvar/engine/pictun.h"
#include "quenvar/text/text_build.h"
#include "toolkit/calendar/calendar.h"
#include "toolkit/text/date_text.h"

namespace quenvar {

namespace {

// Room for one JSON line: the longest, a round's with six systems, holds
// about 330 bytes.
constexpr int json_room = 512;

// A quoted JSON string.  The names come from the program's own tables;
// escaping keeps every line valid JSON whatever they hold.
void build_quoted(TextBuild& b, const char* s) {
    build_char(b, '"');
    for (; *s; ++s) {
        // Where char is signed, a byte from 0x80 up would compare as negative, pass for a control
        // character and index the hex digits out of range; unsigned keeps it on the plain path.
        unsigned char c = static_cast<unsigned char>(*s);
        if (c == '"' || c == '\\') {
            build_char(b, '\\');
            build_char(b, static_cast<char>(c));
        } else if (c < 0x20) {
            build_text(b, "\\u00");
            build_char(b, "0123456789abcdef"[c >> 4]);
            build_char(b, "0123456789abcdef"[c & 15]);
        } else {
            build_char(b, static_cast<char>(c));
        }
    }
    build_char(b, '"');
}

// The text of a field's key, of a length known where it is inlined, then
// its number.
template <size_t n>
inline void build_number_after(TextBuild& b, const char (&key)[n], int64_t v) {
    // n counts the literal's closing zero, which must stay out of the output.
    build_bytes(b, key, n - 1);
    build_int(b, v);
}

void build_date_object(TextBuild& b, int32_t jdn, char letter) {
    CalDate d{};
    jdn_to_date(jdn, &d, letter);
    build_number_after(b, "{\"year\":", d.year);
    build_number_after(b, ",\"month\":", d.month);
    build_number_after(b, ",\"day\":", d.day);
    // Julian day number 0 was a Monday; one day is one weekday in both
    // calendars, even where the day number lies beyond 32 bits.
    build_text(b, ",\"weekday\":");
    build_quoted(b, day_name(static_cast<int>(((int64_t{jdn} + 1) % 7 + 7) % 7)));
    build_char(b, '}');
}

// Writes bare fields with no outer braces and no comma at either end; the caller supplies both, so
// json_day and json_round can each place them in their own object.
void build_round_fields(TextBuild& b, const RoundDate& rd) {
    build_number_after(b, "\"tzolkin\":{\"number\":", rd.tz_number);
    build_text(b, ",\"name\":");
    build_quoted(b, rd.tz_name);
    build_number_after(b, "},\"haab\":{\"number\":", rd.haab_day);
    build_text(b, ",\"month\":");
    build_quoted(b, rd.haab_name);
    build_char(b, '}');
}

void build_setting_fields(TextBuild& b) {
    build_text(b, "\"system\":");
    build_quoted(b, system_short_name());
    build_number_after(b, ",\"correlation\":", converter_settings.correlation_number);
    // The correlation's name, or null for a number of one's own.
    const char* name = converter_settings.correlations[converter_settings.correlation_index].name;
    build_text(b, ",\"correlation_name\":");
    if (name[0])
        build_quoted(b, name);
    else
        build_text(b, "null");
}

void build_pictun(TextBuild& b, const PictunNumber& n) {
    // Eight places of two digits and seven dots take 23 characters, 24 with the closing zero.
    char buf[40];
    pictun_format(n, buf, sizeof buf);
    build_quoted(b, buf);
}

}  // namespace

void json_day(int32_t mdc) {
    LongCount lc;
    mdc_to_long_count(mdc, &lc);
    RoundDate rd{};
    mdc_to_round(mdc, &rd);
    // Callers get mdc from a Julian day by subtracting this same correlation number, so adding it
    // restores the day. The sum is 32-bit, and the caller must keep mdc low enough for it.
    int32_t jdn = mdc + converter_settings.correlation_number;
    TextBuild b = result_room(json_room);
    build_number_after(b, "{\"long_count\":{\"baktun\":", lc.baktun);
    build_number_after(b, ",\"katun\":", lc.katun);
    build_number_after(b, ",\"tun\":", lc.tun);
    build_number_after(b, ",\"uinal\":", lc.uinal);
    build_number_after(b, ",\"kin\":", lc.kin);
    build_number_after(b, "},\"mdc\":", mdc);
    build_number_after(b, ",\"jdn\":", jdn);
    build_text(b, ",\"gregorian\":");
    build_date_object(b, jdn, 'G');
    build_text(b, ",\"julian\":");
    build_date_object(b, jdn, 'J');
    build_char(b, ',');
    build_round_fields(b, rd);
    build_char(b, ',');
    build_setting_fields(b);
    build_text(b, "}\n");
    result_done(b);
}

void json_pictun(const PictunNumber& first, const PictunNumber& second, char op,
                 const PictunNumber& result) {
    TextBuild b = result_room(json_room);
    build_text(b, "{\"first\":");
    build_pictun(b, first);
    // With op 0 the entry was a single number: second holds nothing typed, and result is a copy of
    // first.
    if (op) {
        build_text(b, ",\"op\":\"");
        build_char(b, op);
        build_text(b, "\",\"second\":");
        build_pictun(b, second);
    }
    build_text(b, ",\"result\":");
    build_pictun(b, result);
    build_text(b, ",\"days\":");
    uint64_t days = pictun_days(result);
    // build_int takes a signed value, so a count above INT64_MAX would come out negative; snprintf
    // prints it unsigned, at most 20 digits.
    if (days <= INT64_MAX) {
        build_int(b, static_cast<int64_t>(days));
    } else {
        char text[24];
        std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(days));
        build_text(b, text);
    }
    build_text(b, "}\n");
    result_done(b);
}

// round_entry calls this only after round_entry_check has accepted the same t, so the repeated
// check needs no test of its status here.
void json_round(const RoundEntry& t, int32_t position) {
    RoundDate rd = round_entry_check(t);
    const char* names[6];
    int n = round_possible_systems(t, names);
    TextBuild b = result_room(json_room);
    build_char(b, '{');
    build_round_fields(b, rd);
    build_text(b, ",\"possible_in\":[");
    for (int i = 0; i < n; ++i) {
        // The comma goes before each name but the first, so one name has none and n of 0 leaves a
        // valid empty array.
        if (i) build_char(b, ',');
        build_quoted(b, names[i]);
    }
    build_text(b, "],\"position\":");
    // Position 0 is a real position, so only a negative one becomes null; the key itself is
    // written either way, and a script can rely on finding it.
    if (position < 0)
        build_text(b, "null");
    else
        build_int(b, position);
    build_char(b, ',');
    build_setting_fields(b);
    build_text(b, "}\n");
    result_done(b);
}

}  // namespace quenvar
