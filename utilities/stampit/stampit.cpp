// stampit: sets the date and time of every file that matches a pattern.
#include <cstring>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/files.h"
#include "toolkit/calendar/calendar.h"
#include "toolkit/dos/file_find.h"
#include "toolkit/dos/file_stamp.h"
#include "toolkit/dos/path_normalize.h"
#include "toolkit/dos/path_short.h"
#include "toolkit/dos/path_status.h"
#include "toolkit/dos/sys_time.h"
#include "toolkit/dos/time_of_day.h"
#include "toolkit/text/date_text.h"
#include "toolkit/text/decimal_read.h"
#include "toolkit/text/time_text.h"
#include "utilities/stampit/help.h"
#include "utilities/stampit/stamp_as_typed.h"

// A time field read from the command line: a value that does not fit the
// record's byte is held at 255, so it fails the time test instead of
// wrapping into a valid hour or minute.
static uint8_t time_field(const char* s) {
    int64_t v = decimal_read(s);
    return static_cast<uint8_t>(v < 0 || v > 255 ? 255 : v);
}

// The pieces of an argument between separators: digits only, none empty
// (a time may end in its separator, "9:"); false when the argument is not
// of that form, so that "-5" or "-1:00" is never read as some date.
static bool pieces(const char* arg, char sep, bool trailing_sep, size_t most,
                   std::vector<std::string>* out) {
    std::string cur;
    for (const char* p = arg;; ++p) {
        if (*p == sep || *p == 0) {
            bool last = *p == 0;
            if (cur.empty() && !(last && trailing_sep && !out->empty())) return false;
            if (!cur.empty()) out->push_back(cur);
            cur.clear();
            if (last) break;
        } else if (*p >= '0' && *p <= '9') {
            cur += *p;
        } else {
            return false;
        }
    }
    return out->size() <= most;
}

// month-day-year, month-day or month; or the ISO form year-month-day,
// known by a first piece of four digits or more.
static bool date_argument(const char* arg, CalDate* d) {
    std::vector<std::string> p;
    if (!pieces(arg, '-', false, 3, &p)) return false;
    if (p.size() == 3 && p[0].size() >= 4) {
        d->year = decimal_read32(p[0].c_str());
        d->month = decimal_read16(p[1].c_str());
        d->day = decimal_read16(p[2].c_str());
        return true;
    }
    d->month = decimal_read16(p[0].c_str());
    if (p.size() < 2) return true;
    d->day = decimal_read16(p[1].c_str());
    if (p.size() < 3) return true;
    // The year is read whole: a number past 16 bits stays the number typed
    // (and fails the date test) instead of turning into another year.
    int32_t year = decimal_read32(p[2].c_str());
    d->year = year < 1900 ? year + 1900 : year;
    return true;
}

static bool time_argument(const char* arg, TimeRec* t) {
    std::vector<std::string> p;
    if (!pieces(arg, ':', true, 2, &p)) return false;
    t->hour = time_field(p[0].c_str());
    if (p.size() >= 2) t->minute = time_field(p[1].c_str());
    t->second = 0;
    t->hundredths = 0;
    return true;
}

// Counts of 245 and more arrive as 245: higher ones would reach a shell as
// a failure code (246, 247, 252) or, from 256 on, as a smaller count or 0.
static constexpr int most_status = 245;

static int program_main(int argc, char** argv) {
    if (int st = program_prologue(argc, argv, stampit_help); st >= 0) return st;
    if (int st = program_operands(argc, argv, stampit_help); st >= 0) return st;
    if (argc < 2) {
        pc::console_printf("Use: STAMPIT file_spec [month-day-year] [hour:minute]\n");
        return 0;
    }
    // The normaliser trims in place; any length is handed to it, which
    // refuses what is too long.
    std::vector<char> spec(argv[1], argv[1] + std::strlen(argv[1]) + 1);
    char path[path_size];
    // One file named by its host names is stamped by them; its shown form
    // is made only if the stamp is not written, for the message.
    bool as_typed = typed_file_found(argv[1]);
    int st = as_typed ? path_exists : path_normalize(spec.data(), path);
    // A path typed with a host's long names is taken in the names a search
    // shows for them.
    std::vector<char> shown(spec.size() + path_size);
    auto shown_form = [&] {
        if (path_short_form(argv[1], shown.data(), static_cast<int>(shown.size())) == 1)
            st = path_normalize(shown.data(), path);
    };
    if (st < 0) shown_form();
    if (st < 0) {
        pc::console_printf("\nInvalid file specification.\n");
        return 1;
    }
    // A directory that cannot be listed or searched finds nothing, and says why.
    FileSearch probe;
    if (!(st & path_exists) && file_find_first(&probe, path, search_all) == -pc::dos_err_access_denied) {
        pc::console_printf("\nAccess denied.\n");
        return 3;
    }
    if (!(st & path_exists)) {
        pc::console_printf("\nNo files found.\n");
        return 3;
    }

    DateStyle ds;
    date_style_init(&ds);
    ds.zero_pad = 1;
    ds.separator = '-';
    ds.order = 0;
    TimeStyle ts;
    time_style_init(&ts);
    ts.hour_zero_pad = 1;
    ts.clock24 = 1;
    ts.time_parts = 1;
    char dtext[date_text_size], ttext[time_text_size];

    CalDate d{};
    system_date_get(&d);
    pc::console_printf("\nSystem date: %s", date_text_g(&d, &ds, dtext));
    TimeRec t{};
    time_of_day(&t);
    pc::console_printf("\nSystem time: %s", time_text(&t, &ts, ttext));

    // An argument with a - is a date, one with a : a time, and it must be
    // one whole; the others are ignored.
    for (int i = 2; i < argc; ++i) {
        if (std::strchr(argv[i], '-') && !date_argument(argv[i], &d)) {
            pc::console_printf("\nInvalid date.\n");
            return -9;
        }
        if (!std::strchr(argv[i], '-') && std::strchr(argv[i], ':') &&
            !time_argument(argv[i], &t)) {
            pc::console_printf("\nInvalid time.\n");
            return -10;
        }
    }
    if (argc > 2) {
        pc::console_printf("\n  File date: %s", date_text_g(&d, &ds, dtext));
        pc::console_printf("\n  File time: %s", time_text(&t, &ts, ttext));
    }
    // A date a directory entry cannot hold is no date to stamp with.
    if (!date_is_valid_g(&d) || d.year > 2107) {
        pc::console_printf("\nInvalid date.\n");
        return -9;
    }
    if (!time_valid(&t)) {
        pc::console_printf("\nInvalid time.\n");
        return -10;
    }

    StampMissed missed_files;
    int n = as_typed ? typed_file_stamp(argv[1], &d, &t) : 0;
    if (n == 0 && as_typed) {
        st = -1;
        shown_form();
    }
    if (n == 0) n = st < 0 ? 0 : file_stamp_set_all(path, nullptr, &d, &t, &missed_files);
    if (n > 0)
        pc::console_printf("\n%d file%s modified.\n", n, n == 1 ? "" : "s");
    else if (n == 0)
        pc::console_printf("\nNo files modified.\n");
    else
        pc::console_printf("\nError %d\n", n);
    // The files matched and left as they were (a symbolic link, a file that
    // could not be opened or stamped).
    int missed = n >= 0 ? file_stamp_missed_count(&missed_files) : 0;
    for (int i = 0; i < missed && i < file_stamp_missed_kept; ++i)
        pc::console_printf("Not modified: %s\n", file_stamp_missed(&missed_files, i));
    if (missed > file_stamp_missed_kept)
        pc::console_printf("Not modified: %d more\n", missed - file_stamp_missed_kept);
    return n > most_status ? most_status : n;
}

// Every way out of the program passes its machine's end.
int main(int argc, char** argv) {
    return program_end(program_main(argc, argv));
}
