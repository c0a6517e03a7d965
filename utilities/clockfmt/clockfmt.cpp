// clockfmt: one time of day in 27 text styles, four to a line.
#include "platform/console.h"
#include "toolkit/calendar/time_rec.h"
#include "toolkit/text/decimal_read.h"
#include "toolkit/text/text_ops.h"
#include "toolkit/text/time_text.h"
#include "utilities/clockfmt/help.h"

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
    pc::console_puts(l->count % 4 ? " " : "\n");
}

// The argument's low 8 bits, as the byte fields of the time record keep it.
static uint8_t byte_arg(const char* s) {
    return static_cast<uint8_t>(decimal_read16(s) & 0xFF);
}

int main(int argc, char** argv) {
    if (int st = program_start(argc, argv, clockfmt_help); st >= 0) return st;
    if (argc < 5) {
        pc::console_puts("\nUse CLOCKFMT hour minute second hsecond\n");
        return 0;
    }
    Listing l;
    l.time = TimeRec{};
    l.time.hour = byte_arg(argv[1]);
    l.time.minute = byte_arg(argv[2]);
    l.time.second = byte_arg(argv[3]);
    l.time.hundredths = byte_arg(argv[4]);
    if (!time_valid(&l.time)) {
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
