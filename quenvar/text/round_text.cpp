#include "quenvar/text/round_text.h"

#include <cstring>

namespace quenvar {

namespace {

// A name of len bytes.  When it is the table's name `whole`, whose array
// holds at least n bytes, and no longer than n, n bytes are copied: a
// constant length costs a move or two where a copy of the name's own,
// varying length costs a call.  The bytes copied past the name are
// overwritten by what follows it, or lie in the room's slack.
constexpr size_t names_slack = 8;
template <size_t n>
char* put_name(char* p, const char* name, size_t len, const char* whole) {
    static_assert(n <= names_slack);
    if (name == whole && len <= n)
        std::memcpy(p, name, n);
    else
        std::memcpy(p, name, len);
    return p + len;
}

}  // namespace

void round_build(TextBuild& b, const RoundDate& rd, bool padded, bool with_system) {
    size_t tz = std::strlen(rd.tz_name), haab = std::strlen(rd.haab_name);
    const char* system = with_system ? system_short_name() : "";
    size_t sys = std::strlen(system);
    // Two numbers of at most six bytes, the names, three blanks and " ()".
    const size_t most = 6 + 1 + tz + 1 + 6 + 1 + haab + 3 + sys;
    const size_t room = static_cast<size_t>(build_room(b));
    if (room < most) {
        // Cut where the room ends.
        build_int(b, rd.tz_number, padded ? 2 : 0);
        build_char(b, ' ');
        build_text(b, rd.tz_name);
        build_char(b, ' ');
        build_int(b, rd.haab_day, padded ? 2 : 0);
        build_char(b, ' ');
        build_text(b, rd.haab_name);
        if (with_system) {
            build_text(b, " (");
            build_text(b, system);
            build_char(b, ')');
        }
        return;
    }
    // The tables' names for the day and month the positions give, which a
    // conversion's names are; none when the room lacks the slack.
    const char* day_table = nullptr;
    const char* month_table = nullptr;
    const char* system_table = nullptr;
    if (room >= most + names_slack) {
        if (rd.tz_pos >= 0 && rd.tz_pos < 260) day_table = day_names[rd.tz_pos % 20].name;
        if (rd.haab_month >= 0 && rd.haab_month < month_name_count)
            month_table = month_names[rd.haab_month].name;
        system_table = system_short_name();
    }
    char* p = put_int(b.at, rd.tz_number, padded ? 2 : 0);
    *p++ = ' ';
    p = put_name<sizeof day_names[0].name - 1>(p, rd.tz_name, tz, day_table);
    *p++ = ' ';
    p = put_int(p, rd.haab_day, padded ? 2 : 0);
    *p++ = ' ';
    p = put_name<sizeof month_names[0].name - 1>(p, rd.haab_name, haab, month_table);
    if (with_system) {
        std::memcpy(p, " (", 2);
        p = put_name<8>(p + 2, system, sys, system_table);
        *p++ = ')';
    }
    b.at = p;
}

void round_format(const RoundDate& rd, bool padded, bool with_system, char* out, int n) {
    if (n <= 0) return;
    TextBuild b = text_build(out, n);
    round_build(b, rd, padded, with_system);
    build_end(b, out);
}

}  // namespace quenvar
