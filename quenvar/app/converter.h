// The converter as a whole: start-up, the main screen and menu loop, the
// settings dialogues, the explanation windows and the exit sequence.
#pragma once

#include "toolkit/screen/menu.h"
#include "toolkit/screen/window.h"

namespace quenvar {

// Runs the program; answers its exit status.
int converter_run(int argc, char** argv);

// The user-interface records of the converter.
extern MenuDesc menus[2];  // main menu, year-bearer menu
extern WindowDesc windows[3];
inline MenuDesc& main_menu = menus[0];
inline MenuDesc& year_bearer_menu = menus[1];
inline WindowDesc& explain_window = windows[0];
inline WindowDesc& correlation_window = windows[1];
inline WindowDesc& month_base_window = windows[2];

// Start-up steps 1 to 9 (answers 0, or 1 when the window buffer cannot be
// had); then the main screen and the loop until the exit.
int converter_start(int argc, char** argv);
void main_screen_draw();
void main_screen_show_state();
void menu_descriptions_update();
void menus_setup();
int main_loop();

// Explanation windows: shown with key_interactive set; true when the
// viewer answered with Escape.
bool explain(int row, int col, const char* const* lines, int count, int frame = 1);
// The error window over an input window.
void error_window(const char* message);

void correlation_dialogue();
void year_bearer_dialogue();
void month_base_dialogue();

// The exit windows, the block written back; answers the exit status.
int exit_sequence();
// The lines left on the terminal after the screen is given back, each
// null or a line: what became of a recording ("Keystrokes saved."), the
// note that its keys filled the keystroke area, the closing hint of a
// demonstration.
extern const char* closing_notes[3];

}  // namespace quenvar
