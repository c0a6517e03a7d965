// dayfmt: one date in 54 text styles, two to a line.
#include "platform/console.h"
#include "toolkit/calendar/calendar.h"
#include "toolkit/dos/device_kind.h"
#include "toolkit/text/date_text.h"
#include "toolkit/text/decimal_read.h"
#include "toolkit/text/text_ops.h"
#include "utilities/dayfmt/help.h"

// Checks a month, day and year, then prints that date once per combination of style fields.
// program_main sets the year, padding and ordinal fields, print_round steps through the month and
// weekday fields, and print_entry formats and places one entry. They share one Listing, whose
// style is changed in place and whose running count decides the line ends and the pause.
static const char pause_prompt[] = "Press a key ... ";
// Must stay even, so that the prompt starts on a fresh line: 46 entries make 23 full lines, and
// the other 8 make 4 more.
static constexpr int pause_after = 46;  // entries; the rest fits on the screen with them

// The month and weekday fields of the nine entries of one round.
struct EntryFields {
    int16_t month_as_name, month_as_abbr, weekday_full, weekday_abbr;
};
// Three month forms (number, abbreviation, name) each meet three weekday forms (none, abbreviated,
// full); the two flags of a pair are never both set.
static const EntryFields round_entries[9] = {
    {0, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 1, 0}, {0, 1, 0, 0}, {0, 1, 0, 1},
    {0, 1, 1, 0}, {1, 0, 0, 0}, {1, 0, 0, 1}, {1, 0, 1, 0},
};

struct Listing {
    CalDate date;
    DateStyle style;
    int count = 0;
    bool to_console = false;
    char backspaces[sizeof pause_prompt];
};

static void print_entry(Listing* l) {
    char out[date_text_size + 40];
    date_text_g(&l->date, &l->style, out);
    // 39 columns, a separator and 39 more make 79, so a pair stays within an 80-column line.
    text_pad_right(out, ' ', 39);
    pc::console_puts(out);
    ++l->count;
    pc::console_puts(l->count % 2 ? " " : "\n");
    if (l->count == pause_after && l->to_console) {
        pc::console_puts(pause_prompt);
        pc::console_key_no_echo();
        // Takes the cursor back over the prompt, so that the next entry overwrites it.
        pc::console_puts(l->backspaces);
    }
}

static void print_round(Listing* l) {
    for (const EntryFields& e : round_entries) {
        l->style.month_as_name = e.month_as_name;
        l->style.month_as_abbr = e.month_as_abbr;
        l->style.weekday_full = e.weekday_full;
        l->style.weekday_abbr = e.weekday_abbr;
        print_entry(l);
    }
}

static int program_main(int argc, char** argv) {
    if (int st = program_prologue(argc, argv, dayfmt_help); st >= 0) return st;
    if (int st = program_operands(argc, argv, dayfmt_help); st >= 0) return st;
    if (argc < 4) {
        pc::console_puts("\nUse DAYFMT month day year\n");
        return 0;
    }
    Listing l;
    l.date = CalDate{};
    l.date.month = decimal_read16(argv[1]);
    l.date.day = decimal_read16(argv[2]);
    l.date.year = decimal_read32(argv[3]);
    // The limits are those of the fields: a month of 65537 does not fit 16 bits and is refused
    // before its converted value is used.
    bool fits = decimal_arg(argv[1], INT16_MIN, INT16_MAX) &&
                decimal_arg(argv[2], INT16_MIN, INT16_MAX) &&
                decimal_arg(argv[3], INT32_MIN, INT32_MAX);
    if (!fits || !date_is_valid_g(&l.date)) {
        pc::console_puts("\nInvalid date.\n");
        return 1;
    }
    text_fill(l.backspaces, '\b', static_cast<int16_t>(sizeof pause_prompt - 1));
    l.to_console = stdout_kind() == stream_console;
    date_style_init(&l.style);
    for (int16_t two_digit = 1; two_digit >= 0; --two_digit) {
        l.style.two_digit_year = two_digit;
        for (int16_t pad = 0; pad <= 1; ++pad) {
            l.style.zero_pad = pad;
            // Ordinals are tried only without zero padding, which gives three rounds per year
            // form: 2 x 3 x 9 = 54 entries.
            for (int16_t ordinal = 0; ordinal <= (pad ? 0 : 1); ++ordinal) {
                l.style.day_ordinal = ordinal;
                print_round(&l);
            }
        }
    }
    return 0;
}

// Every way out of the program passes its machine's end.
int main(int argc, char** argv) {
    return program_end(program_main(argc, argv));
}
