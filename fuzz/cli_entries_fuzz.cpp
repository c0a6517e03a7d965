// The converter's command line on any words: the subcommands' entries (long
// count with offset, M/D/Y with calendar letter in either order,
// tzolkin/haab with years, "A + B", sequence START COUNT) and the option
// readers (--correlation NAME|NUMBER, --bearers, --month-base), run as a
// user runs them with --json on the simulated machine.  Beside no crash and
// no undefined behaviour, each answer is checked against a reading of the
// entry written here from the entry's grammar and the textbook day-number
// formulas: what is accepted must be what was typed, and what was typed
// within reach must be accepted.
//
// Input: one byte of choices (low three bits the subcommand; bit 3 --dmy;
// bits 4-6 which option takes the fourth piece as its value; bit 7 the
// options after the subcommand), then up to four pieces split at '\n':
// the entry, two more words (years or a count), an option's value.
#include <strings.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "quenvar/app/cli.h"
#include "quenvar/app/tests/calendar_reference.h"
#include "quenvar/engine/correlation.h"

namespace {

[[noreturn]] void fault(const char* what, const std::string& detail) {
    std::fprintf(stderr, "cli_entries: %s: %s\n", what, detail.c_str());
    std::abort();
}

bool blank(char c) {
    return c == ' ' || c == '\t';
}
bool digit(char c) {
    return c >= '0' && c <= '9';
}

// Digits at p as a number, saturating at 10^15 (far beyond every reach);
// false when there are none.
bool digits_at(const char*& p, int64_t* v) {
    if (!digit(*p)) return false;
    *v = 0;
    for (; digit(*p); ++p) *v = *v >= 1000000000000000 ? *v : *v * 10 + (*p - '0');
    return true;
}

// A JSON line's integer field "name":N (the first one of that name after from).
bool field(const std::string& line, const char* name, int64_t* v, size_t from = 0) {
    std::string key = std::string("\"") + name + "\":";
    size_t at = line.find(key, from);
    if (at == std::string::npos) return false;
    return std::sscanf(line.c_str() + at + key.size(), "%" SCNd64, v) == 1;
}
bool text_field(const std::string& line, const char* name, std::string* v, size_t from = 0) {
    std::string key = std::string("\"") + name + "\":\"";
    size_t at = line.find(key, from);
    if (at == std::string::npos) return false;
    size_t end = line.find('"', at + key.size());
    *v = line.substr(at + key.size(), end - at - key.size());
    return true;
}

std::vector<std::string> lines_of(const std::string& out) {
    std::vector<std::string> v;
    size_t at = 0;
    while (at < out.size()) {
        size_t nl = out.find('\n', at);
        if (nl == std::string::npos) fault("output line without its end", out);
        v.push_back(out.substr(at, nl - at));
        at = nl + 1;
    }
    return v;
}

// The five places of a day count, from the place values.
void places_of(int64_t mdc, int64_t p[5]) {
    const int64_t unit[5] = {144000, 7200, 360, 20, 1};
    for (int i = 0; i < 5; ++i) {
        p[i] = mdc / unit[i];
        mdc %= unit[i];
    }
}

// Every day line names its long count, which must be its day count's.
void check_day_line(const std::string& line, int64_t correlation) {
    int64_t mdc = 0, jdn = 0, got[5], want[5];
    const char* names[5] = {"baktun", "katun", "tun", "uinal", "kin"};
    if (!field(line, "mdc", &mdc) || !field(line, "jdn", &jdn)) fault("day line", line);
    if (mdc < 0 || jdn != mdc + correlation || jdn > INT32_MAX) fault("day numbers", line);
    places_of(mdc, want);
    for (int i = 0; i < 5; ++i)
        if (!field(line, names[i], &got[i]) || got[i] != want[i])
            fault("long count of the day", line);
    int64_t year = 0, month = 0, day = 0;
    size_t g = line.find("\"gregorian\":");
    if (!field(line, "year", &year, g) || !field(line, "month", &month, g) ||
        !field(line, "day", &day, g))
        fault("Gregorian date", line);
    reference::Ymd ymd = reference::gregorian_of(jdn);
    if (ymd.year != year || ymd.month != month || ymd.day != day) fault("Gregorian date", line);
}

// The long count entry as its grammar gives it: blanks, one to five dotted
// places, and behind five places an optional signed offset.
struct LongEntry {
    bool syntax = false;
    int places = 0;
    int64_t place[5] = {0, 0, 0, 0, 0};
    bool has_offset = false;
    int64_t offset = 0;
};

LongEntry long_entry(const char* p) {
    LongEntry e;
    while (blank(*p)) ++p;
    for (;;) {
        if (!digits_at(p, &e.place[e.places])) return e;
        ++e.places;
        if (*p != '.' || e.places == 5) break;
        ++p;
    }
    while (blank(*p)) ++p;
    if (*p == '+' || *p == '-') {
        bool negative = *p++ == '-';
        if (e.places != 5) return e;
        while (blank(*p)) ++p;
        if (!digits_at(p, &e.offset)) return e;
        if (negative) e.offset = -e.offset;
        e.has_offset = true;
        while (blank(*p)) ++p;
    }
    e.syntax = *p == 0;
    return e;
}

// The day count of a long count, or -1 when a place is out of its range.
int64_t long_days(const LongEntry& e) {
    const int64_t limit[5] = {INT64_MAX, 20, 20, 18, 20};
    const int64_t unit[5] = {144000, 7200, 360, 20, 1};
    int64_t days = 0;
    for (int i = 0; i < 5; ++i) {
        if (e.place[i] >= limit[i]) return -1;
        if (i == 0 && e.place[0] > 100000) return -1;
        days += e.place[i] * unit[i];
    }
    return days;
}

void check_lc(const char* text, int status, const std::string& out, int64_t correlation) {
    if (status == 2) {
        if (text[0] != '-' || digit(text[1]) || text[1] == '+') fault("lc usage error", text);
        return;
    }
    LongEntry e = long_entry(text);
    const int64_t last = INT32_MAX - correlation;
    int64_t typed = e.syntax ? long_days(e) : -1;
    bool want = typed >= 0 && typed <= last;
    int64_t moved = typed;
    if (want && e.has_offset) {
        moved = typed + e.offset;
        want = e.offset >= INT32_MIN && e.offset <= INT32_MAX &&
               (e.offset == 0 || (moved >= 0 && moved <= last));
    }
    if (want != (status == 0)) fault(want ? "lc refused" : "lc accepted", text);
    if (status != 0) return;
    std::vector<std::string> v = lines_of(out);
    if (v.size() != 1) fault("lc lines", out);
    int64_t mdc = -1;
    field(v[0], "mdc", &mdc);
    if (mdc != moved) fault("lc day count", std::string(text) + " -> " + v[0]);
    check_day_line(v[0], correlation);
}

// "L.c. = a.b.c.d.e" at the start of a result line: its five places.
bool printed_places(const std::string& line, int64_t p[5]) {
    long long v[5];
    if (std::sscanf(line.c_str(), "L.c. = %lld.%lld.%lld.%lld.%lld", &v[0], &v[1], &v[2], &v[3],
                    &v[4]) != 5)
        return false;
    for (int i = 0; i < 5; ++i) p[i] = v[i];
    return true;
}

// The result lines of an accepted long count: the places as typed, and
// behind an offset the moved day's places.
void check_lc_text(const char* text, const std::string& out) {
    LongEntry e = long_entry(text);
    std::vector<std::string> v = lines_of(out);
    int64_t got[5], want[5];
    if (v.empty() || !printed_places(v[0], got)) fault("lc result line", out);
    for (int i = 0; i < 5; ++i)
        if (got[i] != e.place[i])
            fault("lc printed another long count", std::string(text) + " -> " + v[0]);
    if (!e.has_offset || e.offset == 0) return;
    places_of(long_days(e) + e.offset, want);
    if (v.size() < 2 || !printed_places(v[1], got)) fault("lc moved line", out);
    for (int i = 0; i < 5; ++i)
        if (got[i] != want[i])
            fault("lc printed another moved day", std::string(text) + " -> " + v[1]);
}

// The ISO form's year, month and day at the start of text (blanks before
// it; four digits of year or more, a sign allowed, two of month and of
// day): where it ends, or nullptr when text does not start so.
const char* iso_read(const char* text, bool* negative, int64_t* y, int64_t* m, int64_t* d) {
    const char* p = text;
    while (blank(*p)) ++p;
    *negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    const char* year_at = p;
    if (!digits_at(p, y) || p - year_at < 4 || *p++ != '-') return nullptr;
    const char* month_at = p;
    if (!digits_at(p, m) || p - month_at != 2 || *p++ != '-') return nullptr;
    const char* day_at = p;
    if (!digits_at(p, d) || p - day_at != 2) return nullptr;
    return p;
}

// M/D/Y with an optional sign on the year, or the ISO form YYYY-MM-DD (four
// digits of year or more, a sign allowed, two of month and of day, --dmy
// not applying), and a calendar letter behind it.
void check_date(const char* text, bool dmy, int status, const std::string& out,
                int64_t correlation) {
    if (status == 2) {
        if (text[0] != '-' || digit(text[1]) || text[1] == '+') fault("date usage error", text);
        return;
    }
    int64_t a = 0, b = 0, y = 0;
    bool negative = false, ok = false, iso = false;
    char letter = 'G';
    size_t squeezed = 0;
    for (const char* q = text; *q; ++q) squeezed += !blank(*q);
    // Blanks, an optional calendar letter and blanks, then the end.
    auto ends_with_letter = [&](const char* p) {
        letter = 'G';
        while (blank(*p)) ++p;
        if (*p && std::strchr("gGjJ", *p)) {
            letter = (*p == 'j' || *p == 'J') ? 'J' : 'G';
            ++p;
            while (blank(*p)) ++p;
        }
        return *p == 0 && squeezed < 64;
    };
    const char* p = text;
    while (blank(*p)) ++p;
    if (digits_at(p, &a) && *p++ == '/' && digits_at(p, &b) && *p++ == '/') {
        if (*p == '+' || *p == '-') negative = *p++ == '-';
        if (digits_at(p, &y)) ok = ends_with_letter(p);
    }
    if (!ok && (p = iso_read(text, &negative, &y, &a, &b))) ok = iso = ends_with_letter(p);
    if (negative) y = -y;
    int64_t month = dmy && !iso ? b : a, day = dmy && !iso ? a : b;
    bool want = false;
    int64_t jdn = 0;
    if (ok && month >= 1 && month <= 12 && day >= 1 && day <= 31 && y > -10000000 && y < 10000000) {
        jdn = letter == 'G'
                  ? reference::jdn_gregorian(y, static_cast<int>(month), static_cast<int>(day))
                  : reference::jdn_julian(y, static_cast<int>(month), static_cast<int>(day));
        // A day that the month lacks turns into the next month's.
        reference::Ymd back =
            letter == 'G' ? reference::gregorian_of(jdn) : reference::julian_of(jdn);
        want = jdn >= correlation && jdn < INT32_MAX && back.day == day && back.month == month;
    }
    if (want != (status == 0)) fault(want ? "date refused" : "date accepted", text);
    if (status != 0) return;
    std::vector<std::string> v = lines_of(out);
    if (v.size() != 1) fault("date lines", out);
    int64_t got = 0;
    if (!field(v[0], "jdn", &got) || got != jdn)
        fault("date day number", std::string(text) + " -> " + v[0]);
    check_day_line(v[0], correlation);
}

// A tzolkin/haab date: what is answered is the date typed.  The words
// are the entry's and the two after it, as the command line joins them:
// four words are the date, six the date and its range of years.
void check_round(const std::string& words, int status, const std::string& out,
                 int64_t correlation) {
    if (status != 0) return;
    // "%d %s %d %s", as the C library reads it.
    char w[2][64], first[64], last[64];
    long long tz_typed = 0, haab_typed = 0;
    int n = std::sscanf(words.c_str(), "%lld %63s %lld %63s %63s %63s", &tz_typed, w[0],
                        &haab_typed, w[1], first, last);
    std::vector<std::string> v = lines_of(out);
    if (n != 4 && n != 6) fault("round accepted", words);
    int64_t from = 0, to = 0;
    bool range = n == 6 && std::sscanf(first, "%" SCNd64, &from) == 1 &&
                 std::sscanf(last, "%" SCNd64, &to) == 1;
    int64_t previous = -1;
    for (const std::string& line : v) {
        int64_t tz = 0, hd = 0;
        std::string tz_name, haab_name;
        size_t t = line.find("\"tzolkin\":"), h = line.find("\"haab\":");
        if (t == std::string::npos || h == std::string::npos || !field(line, "number", &tz, t) ||
            !field(line, "number", &hd, h) || !text_field(line, "name", &tz_name, t) ||
            !text_field(line, "month", &haab_name, h))
            fault("round line", line);
        if (tz != tz_typed || hd != haab_typed || strcasecmp(tz_name.c_str(), w[0]) != 0 ||
            strcasecmp(haab_name.c_str(), w[1]) != 0)
            fault("round answered another date", words + " -> " + line);
        int64_t mdc = 0;
        if (!field(line, "mdc", &mdc)) continue;  // the date alone
        check_day_line(line, correlation);
        if (previous >= 0 && mdc - previous != 18980) fault("round steps", out);
        previous = mdc;
        int64_t year = 0;
        field(line, "year", &year, line.find("\"gregorian\":"));
        if (range && (year < from || year > to)) fault("round outside its years", line);
    }
}

// A pictun number's days from its dotted text, lowest place last; an empty
// group is a place 0, as the screen reads it.
bool pictun_days_of(const std::string& s, int64_t* days) {
    std::vector<int64_t> places;
    const char* p = s.c_str();
    for (;;) {
        int64_t v = 0;
        if (!digits_at(p, &v)) v = 0;
        places.push_back(v);
        if (*p != '.') break;
        ++p;
    }
    if (*p != 0 || places.size() > 8) return false;
    const int64_t unit[8] = {1, 20, 360, 7200, 144000, 2880000, 57600000, 1152000000};
    *days = 0;
    for (size_t i = 0; i < places.size(); ++i) {
        int64_t v = places[places.size() - 1 - i];
        if (v >= (i == 1 ? 18 : 20)) return false;
        *days += v * unit[i];
    }
    return true;
}

void check_pictun(const char* text, int status, const std::string& out) {
    if (status != 0) return;
    std::string typed;
    for (const char* q = text; *q; ++q)
        if (!blank(*q)) typed += *q;
    std::vector<std::string> v = lines_of(out);
    if (v.size() != 1) fault("pictun lines", out);
    std::string first, second, result, op;
    int64_t a = 0, b = 0, r = 0, days = 0;
    if (!text_field(v[0], "first", &first) || !text_field(v[0], "result", &result) ||
        !field(v[0], "days", &days) || !pictun_days_of(first, &a) || !pictun_days_of(result, &r))
        fault("pictun line", v[0]);
    if (r != days) fault("pictun days", v[0]);
    size_t at = typed.find_first_of("+-");
    int64_t ta = 0, tb = 0;
    if (!pictun_days_of(typed.substr(0, at), &ta) || ta != a)
        fault("pictun first number", typed + " -> " + v[0]);
    if (at == std::string::npos) {
        if (r != a) fault("pictun value", v[0]);
        return;
    }
    if (!text_field(v[0], "op", &op) || !text_field(v[0], "second", &second) ||
        !pictun_days_of(second, &b) || !pictun_days_of(typed.substr(at + 1), &tb) || tb != b ||
        op[0] != typed[at])
        fault("pictun second number", typed + " -> " + v[0]);
    if (r != (op[0] == '+' ? a + b : a - b)) fault("pictun sum", v[0]);
}

void check_sequence(const char* text, int64_t count, int status, const std::string& out,
                    int64_t correlation) {
    if (status != 0) return;
    std::vector<std::string> v = lines_of(out);
    int64_t last = INT32_MAX - correlation, start = -1;
    bool sign;
    int64_t y, m, d;
    if (!std::strchr(text, '/') && !iso_read(text, &sign, &y, &m, &d)) {
        LongEntry e = long_entry(text);
        if (!e.syntax || e.has_offset || (start = long_days(e)) < 0 || start > last)
            fault("sequence accepted", text);
    }
    int64_t rows = count;
    if (start >= 0 && last - start + 1 < rows) rows = last - start + 1;
    if (static_cast<int64_t>(v.size()) != rows && start >= 0) fault("sequence rows", out);
    int64_t previous = -1;
    for (const std::string& line : v) {
        int64_t mdc = 0;
        field(line, "mdc", &mdc);
        check_day_line(line, correlation);
        if (previous < 0 && start >= 0 && mdc != start) fault("sequence start", text);
        if (previous >= 0 && mdc != previous + 1) fault("sequence steps", out);
        previous = mdc;
    }
}

// The correlation an option value names, or -1: a number up to 999,999, or
// a name, or a start of a name that no other name shares.
// The correlation that --correlation names, read as the correlation
// dialogue reads its field: blanks trimmed; a name (any case, or a prefix
// no other name shares) when it begins with a letter; else the digits of a
// number with everything else dropped, a minus before them allowed only
// for 0.  -1 for a refused value.
int64_t named_correlation(const std::string& given) {
    if (given.size() >= 64) return -1;
    size_t from = given.find_first_not_of(" \t");
    if (from == std::string::npos) return -1;
    size_t to = given.find_last_not_of(" \t");
    const std::string value = given.substr(from, to - from + 1);
    const char first = value[0];
    if (!((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z'))) {
        bool negative = false, any_digit = false;
        int64_t v = 0;
        for (char c : value) {
            if (c == '-' && !any_digit && !negative) negative = true;
            if (c < '0' || c > '9') continue;
            any_digit = true;
            if (v <= quenvar::correlation_max) v = v * 10 + (c - '0');
        }
        if (!any_digit || v > quenvar::correlation_max || (negative && v != 0)) return -1;
        return v;
    }
    int found = -1, matches = 0;
    for (int i = 0; i < quenvar::correlation_count && quenvar::named_correlations[i].name[0]; ++i) {
        const char* name = quenvar::named_correlations[i].name;
        if (strcasecmp(name, value.c_str()) == 0) return quenvar::named_correlations[i].value;
        if (strncasecmp(name, value.c_str(), value.size()) == 0) {
            found = i;
            ++matches;
        }
    }
    return matches == 1 ? quenvar::named_correlations[found].value : -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzzinput::power_on_every(256);
    int choice = data[0];
    std::vector<std::string> piece = fuzzinput::pieces(data + 1, size - 1, 4);
    for (std::string& s : piece)
        if (s.size() > 96) s.resize(96);

    // A range of years over a hundred thousand is as good as a short one
    // and lists thousands of dates: left out, to keep the runs fast.
    if ((choice & 7) == 2) {
        std::string all = piece[0] + " " + piece[1] + " " + piece[2];
        char a[64], b[64];
        if (std::sscanf(all.c_str(), "%*s %*s %*s %*s %63s %63s", a, b) == 2) {
            char* end1 = nullptr;
            char* end2 = nullptr;
            long long from = std::strtoll(a, &end1, 10);
            long long to = std::strtoll(b, &end2, 10);
            if (end1 != a && end2 != b &&
                static_cast<long double>(to) - static_cast<long double>(from) > 100000)
                return 0;
        }
    }

    static const char* const subs[8] = {"lc",       "date",  "round", "pictun",
                                        "sequence", "today", "lc",    "date"};
    const int sub = choice & 7;
    const bool dmy = choice & 8;
    const int option = (choice >> 4) & 7;  // 1: correlation, 2: bearers, 3: month base
    std::vector<std::string> options = {"--json"};
    if (dmy) options.push_back("--dmy");
    if (option == 1) options.insert(options.end(), {"--correlation", piece[3]});
    if (option == 2) options.insert(options.end(), {"--bearers", piece[3]});
    if (option == 3) options.insert(options.end(), {"--month-base", piece[3]});
    std::vector<std::string> words = {subs[sub]};
    int64_t count = 3;
    if (sub != 5) words.push_back(piece[0]);
    if (sub == 2 && !piece[1].empty()) words.insert(words.end(), {piece[1], piece[2]});
    // A count of at most three digits keeps a run short.
    bool counted = sub == 4 && !piece[1].empty() && piece[1].size() <= 3 &&
                   piece[1].find_first_not_of("0123456789") == std::string::npos;
    if (counted) {
        words.push_back(piece[1]);
        count = std::atoll(piece[1].c_str());
    }
    std::vector<std::string> args = {"quenvar"};
    if (choice & 0x80) {
        args.insert(args.end(), words.begin(), words.end());
        args.insert(args.end(), options.begin(), options.end());
    } else {
        args.insert(args.end(), options.begin(), options.end());
        args.insert(args.end(), words.begin(), words.end());
    }
    // After "--" every word is an entry: options placed after it, or an
    // entry spelled "--json" that the run without --json would drop, are
    // not what the checks below model.
    auto ended = std::find(args.begin() + 1, args.end(), std::string("--"));
    if (ended != args.end() &&
        ((choice & 0x80) || std::find(ended, args.end(), std::string("--json")) != args.end()))
        return 0;
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    pc::sim::console_output(1).clear();
    pc::sim::console_output(2).clear();
    int status = quenvar::command_line_run(static_cast<int>(args.size()), argv.data());
    const std::string out = pc::sim::console_output(1), err = pc::sim::console_output(2);

    // The same without --json: the screens' result lines, the same answer.
    std::vector<char*> text_argv;
    for (char* a : argv)
        if (!a || std::strcmp(a, "--json") != 0) text_argv.push_back(a);
    pc::sim::console_output(1).clear();
    pc::sim::console_output(2).clear();
    int text_status =
        quenvar::command_line_run(static_cast<int>(text_argv.size()) - 1, text_argv.data());
    const std::string text_out = pc::sim::console_output(1);
    if (text_status != status)
        fault("the result lines' status differs", std::to_string(text_status));
    if (status == 0 && (sub == 0 || sub == 6) && piece[0] != "-")
        check_lc_text(piece[0].c_str(), text_out);
    if (status < 0 || status > 2) fault("exit status", std::to_string(status));
    if ((status != 0) != !err.empty()) fault("standard error against the status", err);

    // An entry that reads as an option is one ("--co=5" sets the
    // correlation): what the entry is then, the checks of lc and date tell
    // from the usage error; for the others it is not modelled.
    auto option_like = [](const std::string& w) {
        return w.size() > 1 && w[0] == '-' && !digit(w[1]) && w[1] != '+';
    };
    if (sub != 5 && option_like(piece[0]) && sub != 0 && sub != 6 && sub != 1 && sub != 7) return 0;
    if (sub == 2 && (option_like(piece[1]) || option_like(piece[2]))) return 0;

    // The options first: a refused value is a usage error, an accepted one
    // is in force.
    int64_t correlation = 584283;
    if (option == 1) {
        int64_t want = named_correlation(piece[3]);
        if (want < 0 && status != 2) fault("--correlation accepted", piece[3]);
        if (want >= 0) correlation = want;
    }
    // The system named by month base and year-bearer set: Yucatan,
    // Campeche, Tikal with base 0; Mayapan, A, B with base 1.
    int bearers = 2, base = 0;
    if (option == 2 || option == 3) {
        const std::string& v = piece[3];
        bool good = v.size() == 1 && v[0] >= '0' && v[0] <= (option == 2 ? '2' : '1');
        if (!good && status != 2) fault("option value accepted", v);
        if (good) (option == 2 ? bearers : base) = v[0] - '0';
    }
    static const char* const systems[2][3] = {{"Yucatan", "Campeche", "Tikal"},
                                              {"Mayapan", "A", "B"}};
    const std::string system = systems[base][bearers];
    if (status == 2 && option != 0) return 0;  // which word was refused is not told
    if (status == 0) {
        for (const std::string& line : lines_of(out)) {
            if (line.empty() || line.front() != '{' || line.back() != '}')
                fault("not a JSON line", line);
            int64_t c = 0;
            std::string named;
            if (sub != 3 && (!field(line, "correlation", &c) || c != correlation))
                fault("correlation in force", line);
            if (sub != 3 && (!text_field(line, "system", &named) || named != system))
                fault("system in force", line);
        }
    }
    const char* entry = piece[0].c_str();
    if (sub != 5 && piece[0] == "-") return 0;  // one entry a line from standard input
    switch (sub) {
        case 0:
        case 6:
            check_lc(entry, status, out, correlation);
            break;
        case 1:
        case 7:
            check_date(entry, dmy, status, out, correlation);
            break;
        case 2:
            check_round(piece[1].empty() ? piece[0] : piece[0] + " " + piece[1] + " " + piece[2],
                        status, out, correlation);
            break;
        case 3:
            check_pictun(entry, status, out);
            break;
        case 4:
            check_sequence(entry, count, status, out, correlation);
            break;
        default:
            if (status == 0 && lines_of(out).size() != 1) fault("today lines", out);
            break;
    }
    return 0;
}
