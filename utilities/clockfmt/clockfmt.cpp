// clockfmt: one time of day in 27 text styles, four to a line.
#include "platform/console.h"
#include "toolkit/calendar/time_rec.h"
#include "toolkit/text/decimal_read.h"
#include "toolkit/text/text_ops.h"
#include "toolkit/text/time_text.h"
#include "utilities/clockfmt/help.h"

// What print_entry needs from one call to the next: the loops in main change only the style, and
// count places the line ends.
struct Listing {
    TimeRec time;
    TimeStyle style;
    int count = 0;
};

static void print_entry(Listing* l) {
    char out[time_text_size];
    time_text(&l->time, &l->style, out);
    text_pad_left(out, ' ', 19);
    pc::console_puts(out);
    ++l->count;
    // Tested after the increment, so entries 4, 8 and so on end a line; the 27th is followed by a
    // blank.
    pc::console_puts(l->count % 4 ? " " : "\n");
}

// The argument for a byte field of the time record; false when it does not
// fit one, rather than keeping its low 8 bits as another time.
static bool byte_arg(const char* s, uint8_t* field) {
    *field = static_cast<uint8_t>(decimal_read16(s) & 0xFF);
    return decimal_arg(s, 0, 255);
}

static int program_main(int argc, char** argv) {
    if (int st = program_prologue(argc, argv, clockfmt_help); st >= 0) return st;
    if (int st = program_operands(argc, argv, clockfmt_help); st >= 0) return st;
    if (argc < 5) {
        pc::console_puts("\nUse CLOCKFMT hour minute second hsecond\n");
        return 0;
    }
    Listing l;
    l.time = TimeRec{};
    bool fits = byte_arg(argv[1], &l.time.hour);
    fits = byte_arg(argv[2], &l.time.minute) && fits;
    fits = byte_arg(argv[3], &l.time.second) && fits;
    fits = byte_arg(argv[4], &l.time.hundredths) && fits;
    if (!fits || !time_valid(&l.time)) {
        pc::console_puts("\nInvalid time.\n");
        return 1;
    }
    time_style_init(&l.style);
    for (int16_t parts = 0; parts <= 2; ++parts) {
        l.style.time_parts = parts;
        for (int16_t pad = 0; pad <= 1; ++pad) {
            l.style.hour_zero_pad = pad;
            for (int16_t c24 = 0; c24 <= 1; ++c24) {
                l.style.clock24 = c24;
                if (c24) {
                    print_entry(&l);
                    continue;
                }
                for (int16_t ampm = 0; ampm <= 2; ++ampm) {
                    l.style.ampm_style = ampm;
                    print_entry(&l);
                }
            }
        }
    }
    for (int16_t parts = 3; parts <= 5; ++parts) {
        l.style.time_parts = parts;
        print_entry(&l);
    }
    return 0;
}

// Every way out of the program passes its machine's end.
int main(int argc, char** argv) {
    return program_end(program_main(argc, argv));
}
