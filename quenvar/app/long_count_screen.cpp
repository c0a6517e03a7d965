// Long count -> Tzolkin/haab date and Western dates.
#include "quenvar/app/long_count_screen.h"

#include "quenvar/app/app_state.h"
#include "quenvar/app/date_entry.h"
#include "quenvar/app/out.h"
#include "quenvar/app/result_lines.h"
#include "quenvar/app/screens.h"
#include "quenvar/engine/correlation.h"
#include "toolkit/screen/tone.h"

namespace quenvar {

namespace {

// Room for the results of one entry: at most five lines of 80 columns
// and the closing line ends.
constexpr int block_room = 5 * result_line_room + 2;

void offset_build(TextBuild& b, int64_t offset) {
    // The magnitude in 64 bits: the offset may be the most negative value.
    uint64_t mag = magnitude(offset);
    build_text(b, offset < 0 ? " minus " : " plus ");
    build_grouped_magnitude(b, mag, false);
    build_text(b, mag == 1 ? " day" : " days");
}

// The results of one entry; false when they end in "  Invalid!".
bool long_count_block(TextBuild& b, const LongCountResult& r) {
    build_text(b, "L.c. = ");
    long_count_build(b, r.typed, false);
    if (r.status == long_count_bad) return false;
    if (r.offset != 0) {
        offset_build(b, r.offset);
        if (r.status == long_count_too_far) return false;
        build_line_end(b);
        build_text(b, "L.c. = ");
        long_count_build(b, r.moved, false);
        if (r.status == long_count_bad_moved) return false;
    }
    labelled_number_build(b, "M.d.c.", r.mdc);
    RoundDate rd{};
    mdc_to_round(r.mdc, &rd);
    build_text(b, "Tzolkin/haab: ");
    round_build(b, rd, false, true);
    labelled_number_build(b, "C.n.  ", converter_settings.correlation_number);
    int32_t jdn = r.mdc + converter_settings.correlation_number;
    CalDate d{};
    jdn_to_date(jdn, &d, 'G');
    western_date_line_build(b, d, 'G', false);
    labelled_number_build(b, "J.d.n.", jdn);
    jdn_to_date(jdn, &d, 'J');
    western_date_line_build(b, d, 'J', false);
    return true;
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
    if (offset == 0) return r;  // the day typed, in reach: moved is the typed count
    mdc_to_long_count(r.mdc, &r.moved);
    if (moved < 0 || moved > converter_state.last_result_day || !long_count_in_reach(r.moved))
        r.status = long_count_bad_moved;
    return r;
}

void long_count_echo(const LongCountResult& r, bool line_ends) {
    TextBuild b = result_room(block_room);
    bool shown = long_count_block(b, r);
    if (!shown) build_text(b, "  Invalid!");
    if (line_ends) build_text(b, "\n\n");
    result_done(b);
    if (!shown) tone_error();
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
