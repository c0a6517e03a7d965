// JSON lines of the command line: named fields, one object a line, so that
// a script reads the results without parsing the screens' text.
#include <cstdio>
#include <string>

#include "quenvar/app/cli.h"
#include "quenvar/app/out.h"
#include "quenvar/app/round_lookup.h"
#include "quenvar/engine/calendar_round.h"
#include "quenvar/engine/correlation.h"
#include "quenvar/engine/long_count.h"
#include "quenvar/engine/pictun.h"
#include "toolkit/calendar/calendar.h"

namespace quenvar {

namespace {

// A quoted JSON string.  The names come from the program's own tables;
// escaping keeps every line valid JSON whatever they hold.
std::string quoted(const char* s) {
    std::string q = "\"";
    for (; *s; ++s) {
        unsigned char c = static_cast<unsigned char>(*s);
        if (c == '"' || c == '\\') {
            q += '\\';
            q += static_cast<char>(c);
        } else if (c < 0x20) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", c);
            q += esc;
        } else {
            q += static_cast<char>(c);
        }
    }
    return q + "\"";
}

std::string date_object(int32_t jdn, char letter) {
    CalDate d{};
    jdn_to_date(jdn, &d, letter);
    char buf[80];
    std::snprintf(buf, sizeof buf, "{\"year\":%ld,\"month\":%d,\"day\":%d}",
                  static_cast<long>(d.year), d.month, d.day);
    return buf;
}

std::string round_fields(const RoundDate& rd) {
    return "\"tzolkin\":{\"number\":" + std::to_string(rd.tz_number) +
           ",\"name\":" + quoted(rd.tz_name) + "},\"haab\":{\"number\":" +
           std::to_string(rd.haab_day) + ",\"month\":" + quoted(rd.haab_name) + "}";
}

std::string setting_fields() {
    return "\"system\":" + quoted(system_short_name()) +
           ",\"correlation\":" + std::to_string(converter_settings.correlation_number);
}

std::string pictun_text(const PictunNumber& n) {
    char buf[40];
    pictun_format(n, buf, sizeof buf);
    return quoted(buf);
}

}  // namespace

void json_day(int32_t mdc) {
    LongCount lc;
    mdc_to_long_count(mdc, &lc);
    RoundDate rd{};
    mdc_to_round(mdc, &rd);
    int32_t jdn = mdc + converter_settings.correlation_number;
    char head[160];
    std::snprintf(head, sizeof head,
                  "{\"long_count\":{\"baktun\":%d,\"katun\":%d,\"tun\":%d,\"uinal\":%d,\"kin\":%d},"
                  "\"mdc\":%ld,\"jdn\":%ld,",
                  lc.baktun, lc.katun, lc.tun, lc.uinal, lc.kin, static_cast<long>(mdc),
                  static_cast<long>(jdn));
    std::string line = head;
    line += "\"gregorian\":" + date_object(jdn, 'G') + ",\"julian\":" + date_object(jdn, 'J') + "," +
            round_fields(rd) + "," + setting_fields() + "}\n";
    result_text(line.c_str());
}

void json_pictun(const PictunNumber& first, const PictunNumber& second, char op,
                 const PictunNumber& result) {
    std::string line = "{\"first\":" + pictun_text(first);
    if (op) {
        line += ",\"op\":\"";
        line += op;
        line += "\",\"second\":" + pictun_text(second);
    }
    line += ",\"result\":" + pictun_text(result) +
            ",\"days\":" + std::to_string(pictun_days(result)) + "}\n";
    result_text(line.c_str());
}

void json_round(const RoundEntry& t, int32_t position) {
    RoundDate rd = round_entry_check(t);
    const char* names[6];
    int n = round_possible_systems(t, names);
    std::string line = "{" + round_fields(rd) + ",\"possible_in\":[";
    for (int i = 0; i < n; ++i) line += (i ? "," : "") + quoted(names[i]);
    line += "],\"position\":" + (position < 0 ? std::string("null") : std::to_string(position)) +
            "," + setting_fields() + "}\n";
    result_text(line.c_str());
}

}  // namespace quenvar
