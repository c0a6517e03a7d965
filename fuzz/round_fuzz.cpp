// The tzolkin/haab entry on any typed line: read the way the Tzolkin/haab
// screen reads it, checked by round_validate in each of the six systems,
// the results against the tables, the occurrence and the calendar round
// position against a search of the round; a day count's date read back;
// then the screen itself run on the simulated machine with the line (and
// two year lines) typed as keys.
//
// Input: the date line, the beginning year, the ending year ('\n' between),
// then 4 bytes of a day count.
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_keys.h"
#include "quenvar/app/app_state.h"
#include "quenvar/app/scan.h"
#include "quenvar/app/screens.h"
#include "quenvar/engine/calendar_round.h"
#include "quenvar/text/round_text.h"
#include "quenvar/engine/correlation.h"

using namespace quenvar;

namespace {

struct Typed {
    char tz_name[24];
    char haab_name[24];
    int16_t tz_number;
    int16_t haab_day;
};

// "%d %s %d %s" as the screen reads it: missing parts stay 0 or empty.
Typed read_line(const char* line) {
    Typed t{};
    const char* p = line;
    int32_t n = 0;
    if (scan_int(&p, &n)) {
        t.tz_number = clamp16(n);
        if (scan_word(&p, t.tz_name, sizeof t.tz_name) && scan_int(&p, &n)) {
            t.haab_day = clamp16(n);
            scan_word(&p, t.haab_name, sizeof t.haab_name);
        }
    }
    if (!std::memchr(t.tz_name, 0, sizeof t.tz_name) || !std::memchr(t.haab_name, 0, sizeof t.haab_name))
        std::abort();  // words held within their buffers
    return t;
}

// The day of the round (0..18979) carrying tz_pos and haab_pos in set s, or -1.
int search_round(int tz_pos, int haab_pos, int s) {
    for (int n = ((tz_pos - 159) % 260 + 260) % 260; n < round_days; n += 260)
        if ((n + 346 + s) % 365 == haab_pos) return n;
    return -1;
}

void check_validated(const Typed& t, int base, int set) {
    round_system_set(base, set);
    Typed copy = t;
    RoundDate rd{};
    rd.tz_number = t.tz_number;
    rd.tz_name = copy.tz_name;
    rd.haab_day = t.haab_day;
    rd.haab_name = copy.haab_name;
    int status = round_validate(&rd);
    if (status != rd.status || status < round_ok || status > round_no_haab_name) std::abort();
    if (std::memcmp(&copy, &t, sizeof t) != 0) std::abort();  // the entered names stay
    if ((t.tz_number < 1 || t.tz_number > 13) != (status == round_bad_tz_number)) std::abort();
    if (t.tz_number >= 1 && t.tz_number <= 13 && (t.tz_name[0] == 0) != (status == round_no_tz_name))
        std::abort();
    if (status != round_ok) return;

    if (rd.tz_index < 0 || rd.tz_index >= day_name_count) std::abort();
    if (rd.tz_name != day_names[rd.tz_index].name || strcasecmp(t.tz_name, rd.tz_name) != 0)
        std::abort();
    if (rd.tz_pos < 0 || rd.tz_pos > 259 || rd.tz_pos % 13 + 1 != rd.tz_number ||
        rd.tz_pos % 20 != rd.tz_index)
        std::abort();
    if (rd.haab_month < 0 || rd.haab_month >= month_name_count) std::abort();
    if (rd.haab_name != month_names[rd.haab_month].name || strcasecmp(t.haab_name, rd.haab_name) != 0)
        std::abort();
    if (rd.haab_day < base || rd.haab_day > 19 + base) std::abort();
    if (rd.haab_month == uayeb && rd.haab_day > 4 + base) std::abort();
    if (rd.haab_pos != rd.haab_month * 20 + rd.haab_day - base || rd.haab_pos > 364) std::abort();

    int n = search_round(rd.tz_pos, rd.haab_pos, set);
    if (round_in_system(rd) != (n >= 0 ? 1 : 0)) std::abort();
    if (n < 0) return;
    if (round_position(rd) != n) std::abort();
    RoundDate back{};
    mdc_to_round(n, &back);
    if (back.tz_number != rd.tz_number || back.tz_name != rd.tz_name ||
        back.haab_day != rd.haab_day || back.haab_name != rd.haab_name || back.tz_pos != rd.tz_pos ||
        back.haab_pos != rd.haab_pos)
        std::abort();
    char small[12], out[80];
    std::memset(small, 'x', sizeof small);
    round_format(rd, true, true, small, sizeof small);
    if (!std::memchr(small, 0, sizeof small)) std::abort();
    round_format(rd, false, false, out, sizeof out);
    Typed again = read_line(out);
    if (again.tz_number != rd.tz_number || std::strcmp(again.tz_name, rd.tz_name) ||
        again.haab_day != rd.haab_day || std::strcmp(again.haab_name, rd.haab_name))
        std::abort();
}

// A day count's date, entered again, is valid, occurs, and has the count's
// place in the round.
void check_count(int32_t count, int base, int set) {
    round_system_set(base, set);
    RoundDate rd{};
    mdc_to_round(count, &rd);
    if (rd.tz_number < 1 || rd.tz_number > 13 || rd.tz_pos < 0 || rd.tz_pos > 259 ||
        rd.haab_month < 0 || rd.haab_month > 18 || rd.haab_pos < 0 || rd.haab_pos > 364)
        std::abort();
    RoundDate entered{};
    entered.tz_number = rd.tz_number;
    entered.tz_name = rd.tz_name;
    entered.haab_day = rd.haab_day;
    entered.haab_name = rd.haab_name;
    if (round_validate(&entered) != round_ok || !round_in_system(entered)) std::abort();
    if (entered.tz_pos != rd.tz_pos || entered.haab_pos != rd.haab_pos) std::abort();
    int32_t want = count % round_days;
    if (want < 0) want += round_days;
    if (round_position(entered) != want) std::abort();
}

void check_screen(const std::string& line, const std::string& y1, const std::string& y2,
                  int base, int set) {
    fuzzkeys::power_on();
    correlation_reset();
    round_system_set(base, set);
    clear_screen(output_attr);
    cursor_set(0, 0);
    fuzzkeys::type(line + "\n" + y1 + "\n" + y2 + "\n");
    fuzzkeys::enters(12);  // pages of the listing, then empty lines out
    tzolkin_haab_screen();
    if (round_month_base() != base || converter_settings.year_bearer_set != set) std::abort();  // settings put back
    fuzzkeys::check_cursor();
}

std::string one_row(std::string s, size_t n) {
    for (char& c : s)
        if (c == '\r') c = ' ';
    if (s.size() > n) s.resize(n);
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int32_t count = 0;
    if (size >= 4) {
        std::memcpy(&count, data + size - 4, 4);
        size -= 4;
    }
    std::vector<std::string> p = fuzzinput::pieces(data, size, 3);
    Typed t = read_line(p[0].c_str());
    for (int base = 0; base <= 1; ++base)
        for (int set = 0; set <= 2; ++set) check_validated(t, base, set);
    int base = count & 1, set = static_cast<int>((static_cast<uint32_t>(count) >> 1) % 3);
    check_count(count < 0 ? -(count / 2) : count, base, set);
    check_screen(one_row(p[0], 40), one_row(p[1], 10), one_row(p[2], 10), base, set);
    round_system_set(0, 2);
    return 0;
}
