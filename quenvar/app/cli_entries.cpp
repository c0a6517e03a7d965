// The subcommands' entries: each checks its text strictly (a script gets a
// refusal rather than a guess), then prints what the matching screen echoes.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/format.h"
#include "quenvar/app/app_state.h"
#include "quenvar/app/cli.h"
#include "quenvar/app/date_entry.h"
#include "quenvar/app/long_count_screen.h"
#include "quenvar/app/out.h"
#include "quenvar/app/round_lookup.h"
#include "quenvar/app/scan.h"
#include "quenvar/app/screens.h"
#include "quenvar/engine/correlation.h"
#include "quenvar/engine/pictun.h"
#include "toolkit/text/older/text_ops.h"

namespace quenvar {

namespace {

const char invalid[] = "Invalid!";
const char invalid_input[] = "Invalid input.";
const char before_era[] = "Long count date is earlier than 0.0.0.0.0.";

bool blank(char c) {
    return c == ' ' || c == '\t';
}
void skip_blanks(const char** p) {
    while (blank(**p)) ++*p;
}
// Digits at *p (no sign, no blank) read into v, held at 10^18 as the
// general scanner (scan_wide) holds them; false when there are none.
bool number(const char** p, int64_t* v) {
    constexpr int64_t hold = 1000000000000000000;
    const char* s = *p;
    unsigned digit = static_cast<unsigned char>(*s) - unsigned{'0'};
    if (digit > 9) return false;
    int64_t n = 0;
    do {
        n = n >= hold / 10 ? hold : n * 10 + digit;
        digit = static_cast<unsigned char>(*++s) - unsigned{'0'};
    } while (digit <= 9);
    *v = n;
    *p = s;
    return true;
}
bool digits(const char** p) {
    int64_t v;
    return number(p, &v);
}
// An integer with an optional sign.
bool signed_digits(const char** p) {
    if (**p == '-' || **p == '+') ++*p;
    return digits(p);
}

// The text without blanks, in buf of n bytes; false when it is too long.
bool squeezed(const char* text, char* buf, size_t n) {
    size_t k = 0;
    for (; *text; ++text) {
        if (blank(*text)) continue;
        if (k + 1 >= n) return false;
        buf[k++] = *text;
    }
    buf[k] = 0;
    return true;
}

// The place at s, as number() reads it and held within 16 bits, into
// *out; answers the byte after it, or nullptr when s holds no digit.
// Places have one digit about as often as two, so a branch on their
// length would be mispredicted half the time: one or two digits are taken
// without one, three or more by number().
const char* place_read(const char* s, int16_t* out) {
    unsigned d0 = static_cast<unsigned char>(s[0]) - unsigned{'0'};
    if (d0 > 9) return nullptr;
    // s[0] is a digit, so s[1] is within the text (its end at the latest).
    unsigned d1 = static_cast<unsigned char>(s[1]) - unsigned{'0'};
    unsigned two = d1 <= 9;
    // After a second digit s[2] is within the text too.
    if (static_cast<unsigned char>(s[1 + two]) - unsigned{'0'} <= 9) {
        int64_t v = 0;
        number(&s, &v);
        *out = static_cast<int16_t>(v > INT16_MAX ? INT16_MAX : v);
        return s;
    }
    // d0, or 10 d0 + d1 after a second digit.
    *out = static_cast<int16_t>(d0 + ((d0 * 9 + d1) & (0u - two)));
    return s + 1 + two;
}

// One to five places into a cleared long count; places_out gets their
// number.
bool long_count_read(const char** p, LongCount* lc, int* places_out) {
    int16_t* const place[5] = {&lc->baktun, &lc->katun, &lc->tun, &lc->uinal, &lc->kin};
    *lc = LongCount{};
    const char* s = *p;
    int places = 0;
    for (;;) {
        s = place_read(s, place[places++]);
        if (s == nullptr) return false;
        if (*s != '.' || places == 5) break;
        ++s;
    }
    *p = s;
    *places_out = places;
    return true;
}

// The calendar letter, and blanks, that may end a date at p.
bool letter_behind(const char* p, char* letter) {
    skip_blanks(&p);
    *letter = 0;
    if (*p == 'g' || *p == 'G' || *p == 'j' || *p == 'J') {
        *letter = static_cast<char>(*p == 'g' || *p == 'G' ? 'G' : 'J');
        ++p;
        skip_blanks(&p);
    }
    return *p == 0;
}

// "M/D/Y" with an optional calendar letter after the year.
bool western_syntax(const char* text, char* letter) {
    const char* p = text;
    skip_blanks(&p);
    if (!digits(&p) || *p++ != '/' || !digits(&p) || *p++ != '/' || !signed_digits(&p))
        return false;
    return letter_behind(p, letter);
}

// The ISO 8601 form YYYY-MM-DD (four digits or more, a sign allowed, the
// year numbered as in M/D/Y), then an optional calendar letter, into d.
bool iso_syntax(const char* text, CalDate* d, char* letter) {
    const char* p = text;
    skip_blanks(&p);
    bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    const char* digits_at = p;
    int64_t year = 0, month = 0, day = 0;
    if (!number(&p, &year) || p - digits_at < 4 || *p++ != '-') return false;
    const char* m = p;
    if (!number(&p, &month) || p - m != 2 || *p++ != '-') return false;
    const char* dd = p;
    if (!number(&p, &day) || p - dd != 2 || !letter_behind(p, letter)) return false;
    if (negative) year = -year;
    *d = CalDate{};
    d->year = static_cast<int32_t>(year < INT32_MIN ? INT32_MIN : year > INT32_MAX ? INT32_MAX : year);
    d->month = static_cast<int16_t>(month);
    d->day = static_cast<int16_t>(day);
    if (year != d->year) d->month = 0;  // beyond 32 bits: no date, not another year
    return true;
}

// A Western date entry, M/D/Y (D/M/Y with --dmy) or ISO 8601; nullptr with
// e filled, or the refusal.
const char* western_read(const char* text, DateEntry* e) {
    char letter = 0;
    CalDate iso{};
    bool is_iso = iso_syntax(text, &iso, &letter);
    if (!is_iso && !western_syntax(text, &letter)) return invalid_input;
    char line[64];
    if (!squeezed(text, line, sizeof line)) return invalid_input;
    *e = DateEntry{};
    e->letter = letter ? letter : 'G';  // the calendar question's usual answer
    if (is_iso)
        e->date = iso;
    else
        western_date_parse(line, converter_settings.date_order, &e->date);
    // A date whose Julian day number 32 bits cannot hold is out of reach,
    // as a long count beyond it is.
    if (!western_date_jdn(&e->date, e->letter, &e->jdn)) return invalid;
    if (int64_t{e->jdn} - converter_settings.correlation_number < 0) return before_era;
    return nullptr;
}

}  // namespace

bool lc_entry_read(const char* text, LongCount* lc, int64_t* offset, bool offset_allowed) {
    const char* p = text;
    int places = 0;
    *offset = 0;
    skip_blanks(&p);
    if (!long_count_read(&p, lc, &places)) return false;
    skip_blanks(&p);
    if (offset_allowed && (*p == '+' || *p == '-')) {
        // The screen reads an offset only behind all five places.
        bool negative = *p == '-';
        if (places != 5) return false;
        ++p;
        skip_blanks(&p);
        if (!number(&p, offset)) return false;
        if (negative) *offset = -*offset;
        skip_blanks(&p);
    }
    return *p == 0;
}

const char* lc_entry(const char* text) {
    LongCount lc;
    int64_t offset = 0;
    if (!lc_entry_read(text, &lc, &offset, true)) return invalid;
    LongCountResult r = long_count_evaluate(lc, offset);
    if (r.status != long_count_ok) return invalid;
    if (converter_state.json_lines) {
        json_day(r.mdc);
        return nullptr;
    }
    long_count_echo(r, true);
    return nullptr;
}

const char* date_entry(const char* text) {
    DateEntry e;
    if (const char* refused = western_read(text, &e)) return refused;
    if (converter_state.json_lines) {
        json_day(e.jdn - converter_settings.correlation_number);
        return nullptr;
    }
    western_date_echo(e);
    result_text("\n\n");
    return nullptr;
}

const char* sequence_entry(const char* text, int32_t count) {
    int32_t mdc = 0;
    CalDate iso{};
    char letter = 0;
    if (std::strchr(text, '/') || iso_syntax(text, &iso, &letter)) {
        DateEntry e;
        if (const char* refused = western_read(text, &e)) return refused;
        mdc = e.jdn - converter_settings.correlation_number;
    } else {
        LongCount lc;
        int64_t offset = 0;
        if (!lc_entry_read(text, &lc, &offset, false) || !long_count_in_reach(lc)) return invalid;
        mdc = long_count_to_mdc(lc);
    }
    if (!converter_state.json_lines) sequence_echo_heading();
    int32_t shown = 0;
    for (; shown < count && mdc <= converter_state.last_result_day; ++shown) {
        if (converter_state.json_lines)
            json_day(mdc);
        else
            sequence_echo_row(mdc);
        if (mdc == INT32_MAX) {
            ++shown;
            break;
        }
        ++mdc;
    }
    if (!converter_state.json_lines) result_text("\n\n");
    // The days asked for that lie beyond the last one are not passed over
    // in silence.
    if (shown < count) return "The days end at the last one the day numbers reach.";
    return nullptr;
}

const char* today_entry() {
    CalDate today = clock_date();
    int32_t jdn = date_to_jdn(&today, 'G');
    if (!today.valid) return invalid;
    if (converter_state.json_lines) {
        json_day(jdn - converter_settings.correlation_number);
        return nullptr;
    }
    about_today_echo(today, jdn);
    return nullptr;
}

const char* pictun_entry(const char* text) {
    char line[96];
    if (!squeezed(text, line, sizeof line)) return invalid_input;
    if (line[0] == 0 || std::strspn(line, ".0123456789+-") != std::strlen(line))
        return invalid_input;
    PictunNumber first{}, second{};
    char op = 0;
    if (!pictun_entry_parse(line, &first, &second, &op)) return invalid_input;
    PictunNumber result = first, work = second;
    if (op && pictun_add(&result, &work, op))
        return op == '+' ? "Result exceeds 19.19.19.19.19.19.17.19!"
                         : "Result is less than 0.0.0.0.0.0.0.0!";
    if (converter_state.json_lines) {
        json_pictun(first, second, op, result);
        return nullptr;
    }
    pictun_echo(first, second, op);
    result_text("\n\n");
    return nullptr;
}

}  // namespace quenvar

namespace quenvar {

namespace {

// True unless text is a whole tzolkin/haab date with more behind it: read
// as the screen reads it, "4 Ahau 3Mol K" would leave the K unread.
bool round_nothing_behind(const char* text) {
    const char* p = text;
    int32_t n = 0;
    char word[24];
    if (!scan_int(&p, &n) || !scan_word(&p, word, sizeof word) || !scan_int(&p, &n) ||
        !scan_word(&p, word, sizeof word))
        return true;  // an incomplete date: the check says what it lacks
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
    return *p == 0;
}

// The length of the longest blank-separated word of text.
size_t longest_word(const char* text) {
    size_t longest = 0, n = 0;
    for (const char* p = text;; ++p) {
        if (*p == 0 || *p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') {
            longest = n > longest ? n : longest;
            n = 0;
            if (*p == 0) return longest;
        } else {
            ++n;
        }
    }
}

// The refusal of a tzolkin/haab date, as the screen words it, on one line.
const char* round_refusal(int status) {
    char* message = converter_state.refusal;
    std::string text = pc::format(round_status_message(status), system_short_name());
    size_t a = text.find_first_not_of('\n'), b = text.find_last_not_of('\n');
    text = a == std::string::npos ? std::string() : text.substr(a, b - a + 1);
    std::snprintf(message, sizeof converter_state.refusal, "%s", text.c_str());
    return message;
}

}  // namespace

const char* round_entry(const char* text, const char* first, const char* last) {
    // Longer words would be read in pieces, as more words than were typed.
    if (longest_word(text) >= 24 || (first && std::strlen(first) >= 31) ||
        (last && std::strlen(last) >= 31))
        return invalid_input;
    // Four words at most; a line of six carries its own range of years.
    char w[7][24];
    int n = std::sscanf(text, "%23s %23s %23s %23s %23s %23s %23s", w[0], w[1], w[2], w[3], w[4],
                        w[5], w[6]);
    std::string date = text;
    if (n == 6 && !first) {
        date = std::string(w[0]) + " " + w[1] + " " + w[2] + " " + w[3];
        first = w[4];
        last = w[5];
    } else if (n > 4) {
        return invalid_input;
    }
    if (!round_nothing_behind(date.c_str())) return invalid_input;
    RoundEntry t;
    round_entry_parse(date.c_str(), &t);
    RoundDate rd = round_entry_check(t);
    if (rd.status != round_ok) return round_refusal(rd.status);
    RoundRange range{};
    if (first) {
        int32_t year = 0;
        for (const char* y : {first, last}) {
            if (year_text_read(y, &year)) continue;
            // A whole number that 32 bits cannot hold is no year either, and
            // is not taken for the nearest one that is.
            const char* p = y;
            int64_t wide = 0;
            bool whole = scan_wide(&p, &wide) && p[std::strspn(p, " ")] == 0;
            return whole ? "Year out of reach." : "A year is a whole number.";
        }
        if (!round_range_set(first, last, &range))
            return "Ending year cannot precede beginning year.";
    }
    if (converter_state.json_lines) {
        const char* names[6];
        bool here = round_in_system(rd) && round_possible_systems(t, names) > 0;
        int32_t position = here ? round_position(rd) : -1;
        if (!first || position < 0) {
            json_round(t, position);
            return nullptr;
        }
        for (int64_t x = round_first_day(position, range);
             x <= range.last_mdc && x <= converter_state.last_result_day; x += round_days)
            json_day(static_cast<int32_t>(x));
        return nullptr;
    }
    int32_t position = round_echo_lookup(t);
    if (position < 0) return nullptr;
    if (first)
        round_echo_range(position, range, false);
    else
        result_text("\n");
    return nullptr;
}

}  // namespace quenvar
