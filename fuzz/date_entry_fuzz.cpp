// The converter's date and long-count entry on any typed line: the number
// scanners against the C library's reading, the Western date and long-count
// readers, and the three date screens and the Long count screen run on the
// simulated machine with the line typed as keys.
//
// Input: one byte choosing the screen and the date order, then the line.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/fuzz_keys.h"
#include "quenvar/app/app_state.h"
#include "quenvar/app/date_entry.h"
#include "quenvar/app/scan.h"
#include "quenvar/engine/long_count.h"
#include "quenvar/text/long_count_text.h"
#include "toolkit/calendar/calendar.h"

using namespace quenvar;

static bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

static int16_t held16(int32_t v) {
    return static_cast<int16_t>(v > INT16_MAX ? INT16_MAX : v < INT16_MIN ? INT16_MIN : v);
}

// scan_int against strtoll: the same value held within 32 bits, the same end.
static void check_scan_int(const char* text) {
    const char* s = text;
    while (blank(*s)) ++s;
    const char* d = s;
    if (*d == '+' || *d == '-') ++d;
    bool digits = *d >= '0' && *d <= '9';
    const char* p = text;
    int32_t v = 12345;
    int got = scan_int(&p, &v);
    if (got != (digits ? 1 : 0)) std::abort();
    if (!got) {
        if (p != text || v != 12345) std::abort();  // a refusal moves nothing
        return;
    }
    errno = 0;
    char* end = nullptr;
    long long want = std::strtoll(s, &end, 10);
    if (want > INT32_MAX) want = INT32_MAX;
    if (want < INT32_MIN) want = INT32_MIN;
    if (v != want || p != end) std::abort();
}

static void check_scan_word(const char* text) {
    char word[8];
    std::memset(word, 'x', sizeof word);
    const char* p = text;
    int got = scan_word(&p, word, sizeof word);
    const char* s = text;
    while (blank(*s)) ++s;
    if (got != (*s != 0)) std::abort();
    if (!got) return;
    size_t n = std::strlen(word);  // word terminated within its size
    if (n >= sizeof word || std::memchr(word, 0, sizeof word) == nullptr) std::abort();
    if (std::strncmp(word, s, n) != 0) std::abort();
    for (const char* q = s; q < p; ++q)
        if (blank(*q) || *q == 0) std::abort();
    if (*p != 0 && !blank(*p)) std::abort();
}

static void check_parsers(const char* text) {
    check_scan_int(text);
    check_scan_word(text);

    int32_t v[3] = {0, 0, 0};
    int n = scan_separated(text, '/', v, 3);
    if (n < 0 || n > 3) std::abort();
    for (int i = n; i < 3; ++i)
        if (v[i] != 0) std::abort();  // what is not read stays as it was

    CalDate a{}, e{};
    western_date_parse(text, 'A', &a);
    western_date_parse(text, 'E', &e);
    if (a.month != held16(v[0]) || a.day != held16(v[1]) || a.year != v[2]) std::abort();
    if (e.day != a.month || e.month != a.day || e.year != a.year) std::abort();

    char letter = calendar_letter_in(text);
    if (letter != 0 && letter != 'G' && letter != 'J') std::abort();
    if ((letter == 'G') != (std::strchr(text, 'G') != nullptr)) std::abort();

    LongCount lc;
    std::memset(&lc, 0x55, sizeof lc);
    long_count_parse(text, &lc);
    if (long_count_is_valid(lc)) {
        int32_t mdc = long_count_to_mdc(lc);
        if (mdc < 0 || mdc > 13 * 144000 + 19 * 7200 + 19 * 360 + 17 * 20 + 19) std::abort();
        LongCount back;
        mdc_to_long_count(mdc, &back);
        if (std::memcmp(&back, &lc, sizeof lc) != 0) std::abort();
        char out[40];
        long_count_format(lc, false, out, sizeof out);
        LongCount again{};
        long_count_parse(out, &again);
        if (std::memcmp(&again, &lc, sizeof lc) != 0) std::abort();
    }
}

static void check_screen(int which, const std::string& line) {
    fuzzkeys::power_on();
    converter_settings.date_order = (which & 4) ? 'E' : 'A';
    clear_screen(output_attr);
    cursor_set(static_cast<int>((which >> 3) % 25), 0);
    fuzzkeys::type(line);
    fuzzkeys::enters(4);  // the line, the calendar question, and a spare
    if ((which & 3) == 3) {
        LongCount lc{};
        int64_t offset = 7;
        int r = read_long_count(&lc, &offset);
        if (r != 0 && r != 1) std::abort();
        if (r == 1) {
            // The offset is only read behind five places.
            if (offset != 0 && line.find_first_of("+-") == std::string::npos) std::abort();
        }
    } else {
        DateScreen screen = static_cast<DateScreen>(which & 3);
        DateEntry e;
        std::memset(&e, 0x55, sizeof e);
        EntryResult r = read_western_date(screen, &e);
        switch (r) {
            case entry_leave:
            case entry_invalid:
                break;
            case entry_western: {
                if (e.date.valid != 1 || (e.letter != 'G' && e.letter != 'J')) std::abort();
                if (screen == screen_about_today && (e.letter != 'G' || e.asked)) std::abort();
                if (e.date.month < 1 || e.date.month > 12 || e.date.day < 1 || e.date.day > 31)
                    std::abort();
                CalDate d = e.date;
                int32_t jdn = date_to_jdn(&d, e.letter);
                if (jdn == jdn_invalid || jdn != e.jdn) std::abort();
                break;
            }
            case entry_long:
                if (screen != screen_date_sequence || !long_count_is_valid(e.lc)) std::abort();
                break;
            default:
                std::abort();
        }
    }
    fuzzkeys::check_cursor();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    int which = data[0];
    std::string line(reinterpret_cast<const char*>(data + 1), size - 1);
    check_parsers(line.c_str());  // up to the first 0, as a C string is
    // The field is one row: no line ends inside it.
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    if (line.size() > 64) line.resize(64);
    check_screen(which, line);
    return 0;
}
