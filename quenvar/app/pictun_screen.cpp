// Pictun arithmetic: one eight-place number, or two joined by + or -, with
// the result and the value in days.
#include <cstdio>
#include <cstring>

#include "quenvar/app/app_state.h"
#include "quenvar/app/out.h"
#include "quenvar/app/screens.h"
#include "quenvar/engine/pictun.h"
#include "quenvar/text/text_build.h"
#include "toolkit/screen/echo.h"
#include "toolkit/screen/field.h"
#include "toolkit/screen/tone.h"
#include "toolkit/screen/video.h"
#include "toolkit/text/older/text_ops.h"

namespace quenvar {

namespace {

const char prefix[] = "     ";

// prefix, two blanks and the number; mark (if any) in column 5.
void number_line(const char* lead, const PictunNumber& num, char mark, const char* tail) {
    char digits[32], line[64];
    pictun_format(num, digits, sizeof digits);
    std::snprintf(line, sizeof line, "%s%s  %s%s", lead, prefix, digits, tail);
    // The mark replaces the first of the two blanks after the prefix. With lead "\n" that is
    // line[6], still column 5 of the new line.
    if (mark) line[std::strlen(lead) + 5] = mark;
    result_text(line);
}

void day_line(const PictunNumber& num) {
    char days[32];
    uint64_t n = pictun_days(num);
    TextBuild b = text_build(days, sizeof days);
    build_grouped_magnitude(b, n, false);
    build_end(b, days);
    echo_printf("\n%s= %s%s", prefix, days, n == 1 ? " day" : " days");
}

}  // namespace

// Splits the entry at its sign by writing a zero over it, so line is changed. "1.2-3.4" gives op
// '-', "3.4" for second and "1.2" for first. Without a sign, op stays 0 and second is left
// untouched; two or more signs are refused.
int pictun_entry_parse(char* line, PictunNumber* first, PictunNumber* second, char* op) {
    int signs = older::text_count(line, '+') + older::text_count(line, '-');
    *op = 0;
    if (signs > 1) return 0;
    if (signs == 0) return pictun_parse(line, first);
    // Exactly one sign is present here, so one of the two searches finds it and at is not null.
    char* at = std::strchr(line, '+');
    if (!at) at = std::strchr(line, '-');
    *op = *at;
    *at = 0;
    return pictun_parse(at + 1, second) && pictun_parse(line, first);
}

// The numbers come by value, so the sum or difference can be put in first without changing the
// caller's copy.
void pictun_echo(PictunNumber first, PictunNumber second, char op) {
    number_line("", first, 0, "");
    if (op == 0) return day_line(first);
    number_line("\n", second, op, "\n");
    // A nonzero answer means the result left the range; the sign tells which end was passed.
    if (pictun_add(&first, &second, op)) {
        result_text(prefix);
        result_text(op == '+' ? "  Result exceeds 19.19.19.19.19.19.17.19!"
                              : "  Result is less than 0.0.0.0.0.0.0.0!");
        tone_error();
        return;
    }
    number_line("", first, '=', "");
    // A difference is also given in days; a sum ends with its '=' line.
    if (op == '-') day_line(first);
}

void pictun_screen() {
    for (;;) {
        char line[48];
        out_text("Operation, e.g. 1.11.19.0.0.0.0.0 \xF1 18.0.8.0.16:\n");
        field_input(&converter_state.screen, line, 47);
        if (keys_ended()) return;
        older::text_keep_any(line, ".0123456789+-");
        // An entry with nothing left after the filter leaves the screen just as an empty line
        // does.
        if (line[0] == 0) {
            clear_row_here_plain();
            cursor_previous_row();
            clear_row_here_plain();
            return;
        }
        PictunNumber first{}, second{};
        char op = 0;
        if (!pictun_entry_parse(line, &first, &second, &op)) {
            // A refused entry stays in view with the message below it, and the loop prompts again.
            out_text("\nInvalid input");
            tone_error();
            result_text("\n\n");
            continue;
        }
        // The prompt ended its row, so the entry is one row below it: both are cleared and the
        // results start where the prompt stood.
        clear_row_here_plain();
        cursor_previous_row();
        clear_row_here_plain();
        pictun_echo(first, second, op);
        result_text("\n\n");
    }
}

}  // namespace quenvar
