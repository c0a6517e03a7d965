// The three settings dialogues of the main menu.
#include <cstdio>
#include <cstring>

#include "platform/printer.h"
#include "quenvar/app/app_state.h"
#include "quenvar/app/converter.h"
#include "quenvar/engine/calendar_round.h"
#include "quenvar/engine/correlation.h"
#include "toolkit/screen/echo.h"
#include "toolkit/screen/keys.h"
#include "toolkit/text/older/text_ops.h"

namespace quenvar {

namespace {

// Lets the user change the correlation number, the year-bearer set and the month base number from
// the main menu. Each dialogue opens its window or menu, takes an answer, applies it if it was not
// given up with Escape, and sends a note to the printer when printer echo is on. If the keys run
// out during input, a dialogue returns at once and leaves ending the run to the main loop.
void printer_note(const char* fmt, const char* value) {
    if (!converter_state.echo.echo_printer_on) return;
    char line[80];
    int n = std::snprintf(line, sizeof line, fmt, value);
    // snprintf returns the length the full text would have had, so a text of 100 characters gives
    // 100 while line holds 79. Without the clamp the printer would be sent bytes past the array.
    if (n > static_cast<int>(sizeof line) - 1) n = sizeof line - 1;
    pc::printer_write(line, n);
    pc::printer_flush();
}

// The input window run with the field holding text; true when the edit
// ended with Enter on a non-empty field.
bool input_window(WindowDesc& w, const char* text) {
    // The size is the field width plus the terminator, so a longer start text is cut: width 1
    // keeps one character.
    std::snprintf(w.field, static_cast<size_t>(w.field_width) + 1, "%s", text);
    win_draw_run(&converter_state.screen, &w);
    return (converter_state.screen.keys.last_key & 0xFF) != 0x1B && w.field[0] != 0;
}

}  // namespace

void correlation_dialogue() {
    if (!win_open(&converter_state.screen, &converter_state.ui.correlation_window)) return;
    char value[16];
    std::snprintf(value, sizeof value, "%ld", static_cast<long>(converter_settings.correlation_number));
    bool entered = input_window(converter_state.ui.correlation_window, value);
    // The window's saved rectangle is not put back here, since main_loop tests keys_ended before
    // it shows the menu again.
    if (keys_ended()) return;
    if (entered) {
        CorrelationOutcome outcome = correlation_select(converter_state.ui.correlation_window.field);
        if (const char* message = correlation_message(outcome)) {
            error_window(message);
        } else if (outcome == correlation_selected) {
            correlation_describe();
            printer_note("Correlation = %s\n\n", converter_settings.correlation_text);
        }
    }
    win_restore_rect(&converter_state.screen);
}

void year_bearer_dialogue() {
    if (!menu_open(&converter_state.screen, &converter_state.ui.year_bearer_menu)) return;
    int chosen = menu_run(&converter_state.screen, &converter_state.ui.year_bearer_menu);
    if (keys_ended()) return;
    if ((converter_state.ui.year_bearer_menu.state.menu_end_key & 0xFF) != 0x1B) {
        // menus_setup fills the menu from year_bearer_labels in order, so the chosen position is
        // both the set number and the index of the label printed below.
        converter_settings.year_bearer_set = static_cast<int16_t>(chosen);
        printer_note("Year bearers:%s\n\n", year_bearer_labels[chosen]);
    }
    win_restore_rect(&converter_state.screen);
}

void month_base_dialogue() {
    if (!win_open(&converter_state.screen, &converter_state.ui.month_base_window)) return;
    bool entered = input_window(converter_state.ui.month_base_window, converter_settings.month_base);
    if (keys_ended()) return;
    if (entered) {
        char* text = older::text_trim(converter_state.ui.month_base_window.field);
        // A field holding just a blank passes input_window as non-empty; trimming leaves its first
        // character as the terminator, which is refused here.
        if (text[0] != '0' && text[0] != '1') {
            error_window("Invalid input.");
        } else {
            round_system_set(text[0] - '0', converter_settings.year_bearer_set);
            printer_note("Month base number = %s\n\n", converter_settings.month_base);
        }
    }
    win_restore_rect(&converter_state.screen);
}

}  // namespace quenvar
