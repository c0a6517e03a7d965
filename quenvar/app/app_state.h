// The converter's run-time state: the two screen images, where the next
// conversion screen begins and the program's own executable with the
// position of its settings block (the settings the user changes are in
// converter_settings).
#pragma once

#include <cstdint>

#include "quenvar/engine/converter_settings.h"

namespace quenvar {

inline constexpr int screen_bytes = 4096;
inline constexpr int output_attr = 0x0F;  // the output screen when first cleared

extern unsigned char menu_screen[screen_bytes];
extern unsigned char output_screen[screen_bytes];
extern int output_row;
extern int saved_attr;
extern char exe_path[512];
extern int32_t block_offset;  // -1 when the block was not found
// The last Mayan day count the conversions go to: 13.0.0.0.0 on the
// screens, the end of the 32-bit day numbers on the command line.
extern int32_t last_result_day;
// Run from the keyboard alone: no replay, no recording, nothing written
// back into the executable.
extern bool keyboard_run;

// The log file of the F9 key, in the current directory.
inline constexpr const char* log_file_name = "QUENVAR.LOG";

// The first line a screen's output starts on: cleared output screen state.
void output_screen_clear();

}  // namespace quenvar
