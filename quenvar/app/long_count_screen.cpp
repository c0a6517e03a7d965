// Long count -> Tzolkin/haab date and Western dates.
#include "quenvar/app/long_count_screen.h"

#include "quenvar/app/app_state.h"
#include "quenvar/app/date_entry.h"
#include "quenvar/app/out.h"
#include "quenvar/app/result_lines.h"
#include "quenvar/app/screens.h"
#include "quenvar/engine/correlation.h"
#include "quenvar/engine/group_digits.h"
#include "toolkit/screen/tone.h"

namespace quenvar {

namespace {

void invalid() {
    result_text("  Invalid!");
    tone_error();
}

void echo_offset(int64_t offset) {
    char num[32];
    // The magnitude in 64 bits: the offset may be the most negative value.
    int64_t mag = offset < 0 ? -offset : offset;
    result_text(offset < 0 ? " minus " : " plus ");
    group_digits_i64(mag, num, sizeof num);
    result_text(num);
    result_text(mag == 1 ? " day" : " days");
}

}  // namespace

int long_count_in_reach(const LongCount& lc) {
    if (converter_state.last_result_day == era_last_day) return long_count_is_valid(lc);
    LongCount low = lc;
    low.baktun = 0;
    if (!long_count_is_valid(low) || lc.baktun < 0) return 0;
    int64_t days = int64_t{lc.baktun} * 144000 + long_count_to_mdc(low);
    return days <= converter_state.last_result_day;
}

LongCountResult long_count_evaluate(const LongCount& lc, int64_t offset) {
    LongCountResult r{lc, offset, lc, 0, long_count_ok};
    if (!long_count_in_reach(lc) || offset < INT32_MIN || offset > INT32_MAX) {
        // An offset wider than 32 bits is refused with the long count, so
        // that no other number than the one typed is ever shown.
        r.status = long_count_bad;
        return r;
    }
    int64_t moved = int64_t{long_count_to_mdc(lc)} + offset;
    if (moved < INT32_MIN || moved > INT32_MAX) {
        r.status = long_count_too_far;
        return r;
    }
    r.mdc = static_cast<int32_t>(moved);
    mdc_to_long_count(r.mdc, &r.moved);
    if (offset != 0 &&
        (moved < 0 || moved > converter_state.last_result_day || !long_count_in_reach(r.moved)))
        r.status = long_count_bad_moved;
    return r;
}

void long_count_echo(const LongCountResult& r) {
    result_text("L.c. = ");
    print_long_count(r.typed, false);
    if (r.status == long_count_bad) return invalid();
    if (r.offset != 0) {
        echo_offset(r.offset);
        if (r.status == long_count_too_far) return invalid();
        result_text("\nL.c. = ");
        print_long_count(r.moved, false);
        if (r.status == long_count_bad_moved) return invalid();
    }
    print_labelled_number("M.d.c.", r.mdc);
    RoundDate rd{};
    mdc_to_round(r.mdc, &rd);
    result_text("Tzolkin/haab: ");
    print_round(rd, false, true);
    print_labelled_number("C.n.  ", converter_settings.correlation_number);
    int32_t jdn = r.mdc + converter_settings.correlation_number;
    CalDate d{};
    jdn_to_date(jdn, &d, 'G');
    print_western_date(d, 'G', false);
    print_labelled_number("J.d.n.", jdn);
    jdn_to_date(jdn, &d, 'J');
    print_western_date(d, 'J', false);
}

void long_count_screen() {
    LongCount lc;
    int64_t offset;
    while (read_long_count(&lc, &offset)) {
        long_count_echo(long_count_evaluate(lc, offset));
        result_text("\n\n");
    }
}

}  // namespace quenvar
