// The converter as a whole: start-up, the main screen and menu loop, the
// settings dialogues, the explanation windows and the exit sequence.
#pragma once

#include "toolkit/screen/menu.h"
#include "toolkit/screen/window.h"

namespace quenvar {

// Runs the program; answers its exit status.
int converter_run(int argc, char** argv);

// The user-interface records of the converter, kept in converter_state for
// the run: menus_setup fills them at start-up.
struct ConverterUi {
    MenuDesc main_menu;
    MenuDesc year_bearer_menu;
    WindowDesc explain_window;  // every explanation, prompt and error window
    WindowDesc correlation_window;
    WindowDesc month_base_window;
    char field_text[16];       // edited by both input windows
    char month_base_text[36];  // the main menu's description of item 2
};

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

}  // namespace quenvar
