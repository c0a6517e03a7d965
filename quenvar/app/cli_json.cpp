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
#include "quenvar/engine/text_build.h"
#include "toolkit/calendar/calendar.h"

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

void build_date_object(TextBuild& b, int32_t jdn, char letter) {
    CalDate d{};
    jdn_to_date(jdn, &d, letter);
    build_text(b, "{\"year\":");
    build_int(b, d.year);
    build_text(b, ",\"month\":");
    build_int(b, d.month);
    build_text(b, ",\"day\":");
    build_int(b, d.day);
    build_char(b, '}');
}

void build_round_fields(TextBuild& b, const RoundDate& rd) {
    build_text(b, "\"tzolkin\":{\"number\":");
    build_int(b, rd.tz_number);
    build_text(b, ",\"name\":");
    build_quoted(b, rd.tz_name);
    build_text(b, "},\"haab\":{\"number\":");
    build_int(b, rd.haab_day);
    build_text(b, ",\"month\":");
    build_quoted(b, rd.haab_name);
    build_char(b, '}');
}

void build_setting_fields(TextBuild& b) {
    build_text(b, "\"system\":");
    build_quoted(b, system_short_name());
    build_text(b, ",\"correlation\":");
    build_int(b, converter_settings.correlation_number);
}

void build_pictun(TextBuild& b, const PictunNumber& n) {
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
    int32_t jdn = mdc + converter_settings.correlation_number;
    TextBuild b = result_room(json_room);
    build_text(b, "{\"long_count\":{\"baktun\":");
    build_int(b, lc.baktun);
    build_text(b, ",\"katun\":");
    build_int(b, lc.katun);
    build_text(b, ",\"tun\":");
    build_int(b, lc.tun);
    build_text(b, ",\"uinal\":");
    build_int(b, lc.uinal);
    build_text(b, ",\"kin\":");
    build_int(b, lc.kin);
    build_text(b, "},\"mdc\":");
    build_int(b, mdc);
    build_text(b, ",\"jdn\":");
    build_int(b, jdn);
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

void json_round(const RoundEntry& t, int32_t position) {
    RoundDate rd = round_entry_check(t);
    const char* names[6];
    int n = round_possible_systems(t, names);
    TextBuild b = result_room(json_room);
    build_char(b, '{');
    build_round_fields(b, rd);
    build_text(b, ",\"possible_in\":[");
    for (int i = 0; i < n; ++i) {
        if (i) build_char(b, ',');
        build_quoted(b, names[i]);
    }
    build_text(b, "],\"position\":");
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
