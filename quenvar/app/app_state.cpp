#include "quenvar/app/app_state.h"

#include "quenvar/engine/long_count.h"

namespace quenvar {

unsigned char menu_screen[screen_bytes];
unsigned char output_screen[screen_bytes];
int output_row = 0;
int saved_attr = 0x07;
char exe_path[512];
int32_t block_offset = -1;
int32_t last_result_day = era_last_day;
bool keyboard_run = false;

void output_screen_clear() {
    // The same cells clear_screen(0Fh) leaves: blanks in the output colour.
    for (int i = 0; i < screen_bytes; i += 2) {
        output_screen[i] = ' ';
        output_screen[i + 1] = output_attr;
    }
    output_row = 0;
}

}  // namespace quenvar
