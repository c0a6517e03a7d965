// The converter's run-time state: the two screen images, where the next
// conversion screen begins, the program's own executable with the position
// of its settings block, how far and in what form results are written, the
// output room, the notes left on the terminal at the end, and the menus and
// windows (the settings the user changes are in converter_settings).
#pragma once

#include <cstdint>

#include "quenvar/app/converter.h"
#include "quenvar/app/out.h"
#include "quenvar/engine/converter_settings.h"
#include "quenvar/engine/long_count.h"
#include "toolkit/screen/echo.h"
#include "toolkit/screen/screen_state.h"

namespace quenvar {

inline constexpr int screen_bytes = 4096;
inline constexpr int output_attr = 0x0F;  // the output screen when first cleared

// One record for the run, owned by the converter: converter_start and the
// command line set it up, the screens and the exit sequence read it.
struct ConverterState {
    unsigned char menu_screen[screen_bytes] = {};
    unsigned char output_screen[screen_bytes] = {};
    int output_row = 0;
    int saved_attr = 0x07;
    char exe_path[512] = {};
    int32_t block_offset = -1;  // -1 when the block was not found
    // The last Mayan day count the conversions go to: 13.0.0.0.0 on the
    // screens, the end of the 32-bit day numbers on the command line.
    int32_t last_result_day = era_last_day;
    // The command line: one JSON object a line in place of the result lines.
    bool json_lines = false;
    // Run from the keyboard alone: no replay, no recording, nothing written
    // back into the executable.
    bool keyboard_run = false;
    // The lines left on the terminal after the screen is given back, each
    // null or a line: what became of a recording ("Keystrokes saved."), the
    // note that its keys filled the keystroke area, the closing hint of a
    // demonstration.
    const char* closing_notes[3] = {};
    // Where results are copied besides the screen: the printer (F8) and
    // the log file (F9).
    EchoState echo;
    // Where results go, and what the command line has of them unwritten.
    OutputRoom out;
    // The command line's results give the weekday of each labelled date.
    bool weekdays_shown = false;
    // A refusal worded for the entry at hand (a message that names the
    // system in use).
    char refusal[96] = {};
    // The menus and windows of the screens.
    ConverterUi ui;
    // The key reader with its keystroke script, the windows' save stack and
    // defaults.
    ScreenState screen;
};
extern ConverterState converter_state;

// The keys have ended (none can come, or Escape stopped the demonstration):
// every screen and dialogue leaves at once, drawing nothing more, and the run
// returns the key reader's status.
inline bool keys_ended() {
    return converter_state.screen.keys.key_ended != 0;
}

// The log file of the F9 key, in the current directory.
inline constexpr const char* log_file_name = "QUENVAR.LOG";

// The first line a screen's output starts on: cleared output screen state.
void output_screen_clear();

}  // namespace quenvar
