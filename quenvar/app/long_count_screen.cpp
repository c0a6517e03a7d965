// Long count -> Tzolkin/haab date and Western dates.
#include <cstdlib>

#include "quenvar/app/date_entry.h"
#include "quenvar/app/result_lines.h"
#include "quenvar/app/screens.h"
#include "quenvar/engine/correlation.h"
#include "toolkit/screen/echo.h"
#include "toolkit/screen/tone.h"

namespace quenvar {

namespace {

void invalid() {
    echo_text("  Invalid!");
    tone_error();
}

void convert(LongCount lc, int32_t offset) {
    echo_text("L.c. = ");
    print_long_count(lc, false);
    if (!long_count_is_valid(lc)) return invalid();
    int32_t mdc = long_count_to_mdc(lc);
    if (offset != 0) {
        char num[32];
        // The magnitude in 64 bits: the offset may be the most negative value.
        int64_t mag = offset < 0 ? -int64_t{offset} : offset;
        echo_text(offset < 0 ? " minus " : " plus ");
        echo_text(mag > INT32_MAX ? "2,147,483,648" : commas(static_cast<int32_t>(mag), num));
        echo_text(mag == 1 ? " day" : " days");
        int64_t moved = int64_t{mdc} + offset;
        // Beyond 32 bits the count cannot be a valid long count anyway.
        mdc = moved > INT32_MAX   ? INT32_MAX
              : moved < INT32_MIN ? INT32_MIN
                                  : static_cast<int32_t>(moved);
        mdc_to_long_count(mdc, &lc);
        echo_text("\nL.c. = ");
        print_long_count(lc, false);
        if (!long_count_is_valid(lc)) return invalid();
    }
    print_labelled_number("M.d.c.", mdc);
    RoundDate rd{};
    mdc_to_round(mdc, &rd);
    echo_text("Tzolkin/haab: ");
    print_round(rd, false, true);
    print_labelled_number("C.n.  ", correlation_number);
    int32_t jdn = mdc + correlation_number;
    CalDate d{};
    jdn_to_date(jdn, &d, 'G');
    print_western_date(d, 'G', false);
    print_labelled_number("J.d.n.", jdn);
    jdn_to_date(jdn, &d, 'J');
    print_western_date(d, 'J', false);
}

}  // namespace

void long_count_screen() {
    LongCount lc;
    int32_t offset;
    while (read_long_count(&lc, &offset)) {
        convert(lc, offset);
        echo_text("\n\n");
    }
}

}  // namespace quenvar
