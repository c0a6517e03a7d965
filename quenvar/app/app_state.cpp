#include "quenvar/app/app_state.h"

namespace quenvar {

ConverterState converter_state;

void output_screen_clear() {
    // The same cells clear_screen(0Fh) leaves: blanks in the output colour.
    for (int i = 0; i < screen_bytes; i += 2) {
        converter_state.output_screen[i] = ' ';
        converter_state.output_screen[i + 1] = output_attr;
    }
    converter_state.output_row = 0;
}

}  // namespace quenvar
