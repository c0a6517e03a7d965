// The main menu loop: each chosen item's explanation, then its dialogue or
// conversion screen; the F-keys of the key help.
#include <cstring>

#include "platform/files.h"
#include "platform/printer.h"
#include "quenvar/app/app_state.h"
#include "quenvar/app/converter.h"
#include "quenvar/app/out.h"
#include "quenvar/app/screens.h"
#include "toolkit/screen/echo.h"
#include "toolkit/screen/keys.h"
#include "toolkit/screen/tone.h"
#include "toolkit/screen/video.h"

namespace quenvar {

namespace {

struct Explanation {
    int row, col, count;
    const char* lines[9];
};

const Explanation welcome = {6,
                             10,
                             9,
                             {"Welcome to the self-demo version of Quenvar.",
                              "This software was developed to facilitate conversion",
                              "between dates in the Mayan and the Western calendars.",
                              "It handles dates in the Mayan long count system and in",
                              "the calendar round system (tzolkin dates and haab dates),",
                              "and allows you to specify the correlation number and the",
                              "year-bearer system used when converting dates.  You may",
                              "end the demo at any time by pressing the Escape key.",
                              "To proceed with the demo press any other key ..."}};

// The same window for a run from the keyboard alone: nothing is replayed,
// so it says what the run is and how to leave it.
const Explanation welcome_keyboard = {
    6,
    10,
    9,
    {"Welcome to Quenvar, converting the dates you type.",
     "This software was developed to facilitate conversion",
     "between dates in the Mayan and the Western calendars.",
     "It handles dates in the Mayan long count system and in",
     "the calendar round system (tzolkin dates and haab dates),",
     "and allows you to specify the correlation number and the",
     "year-bearer system used when converting dates.  An empty",
     "line ends a screen; Escape at the menu or in one of these",
     "windows ends the run.  To proceed press any other key ..."}};

const Explanation correlation_first = {
    8,
    8,
    3,
    {"The default correlation number is the Thompson correlation.",
     "It can be changed to another value, e.g. the Smiley correlation", "(press a key) ..."}};

const Explanation correlation_later = {8, 8, 1, {"Now we change it back again (press a key) ..."}};

// By menu item; item 0 and the separator have their own.
const Explanation item_explanations[10] = {
    {},
    {9,
     13,
     3,
     {"This software supports the three different year-bearer systems",
      "(different systems are used in different Mayan codices).", "Press a key ..."}},
    {10,
     13,
     3,
     {"The Mayans sometimes started their haab months with day 0",
      "and sometimes with day 1.  You can choose the system to use", "(press a key) ..."}},
    {},
    {12,
     6,
     3,
     {"\"About today\" gives the Mayan long count date,",
      "and the tzolkin and haab dates corresponding to", "today's date.  Press a key ..."}},
    {13,
     6,
     4,
     {"\"Date sequence\" allows you to specify a date", "(either a Western date or a Mayan date)",
      "and then view the Western and Mayan dates",
      "for that day and succeeding days.  Press a key ..."}},
    {14,
     6,
     4,
     {"\"Long count\" allows you to specify a Mayan long count date",
      "(such as 9.9.16.0.0) and convert it to the Mayan tzolkin date,",
      "the Mayan haab date, the Julian day number and the corresponding",
      "dates in the Western calendars.  Press a key ..."}},
    {15,
     6,
     4,
     {"\"Western date\" takes a Julian date or a Gregorian date  ",
      "and displays the long count date and the tzolkin/haab dates",
      "in the four historical systems (Tikal, Campeche, Yucatan, Mayapan)",
      "plus two others.  Press a key ..."}},
    {16,
     6,
     4,
     {"\"Tzolkin/haab\" takes a tzolkin/haab date, shows which (if any)",
      "system it is valid in, then allows you to display all Western dates",
      "within a specified range which correspond to this tzolkin/haab date.", "Press a key ..."}},
    {17,
     6,
     4,
     {"\"Pictun arithmetic\" allows you to perform addition and",
      "subtraction with numbers expressed in the Mayan modified",
      "vigesimal notation, and to convert such numbers to Western",
      "decimal notation.  Press a key ..."}},
};

bool show(const Explanation& e, int frame = 1) {
    return explain(e.row, e.col, e.lines, e.count, frame);
}

// " Press a key to return to the main menu ..." on the bottom row, as an
// unframed message window shows it.  The window library keeps windows on the
// screen, and an unframed window there would reach two rows below it, so the
// row is saved and drawn here.  True when the viewer answered with Escape.
bool return_prompt() {
    static const char prompt[] = " Press a key to return to the main menu ...";
    const int len = static_cast<int>(sizeof prompt - 1);
    const int col = (80 - len) / 2, right = col + len + 3;
    ScreenState* s = &converter_state.screen;
    if (!win_save_rect(s, 24, col, 24, right)) return false;
    clear_rect(24, col, 24, right, s->windows.win_msg_text_attr);
    cursor_set(24, col);
    write_text(prompt, s->windows.win_msg_text_attr);
    s->keys.key_interactive = 1;
    KeyCode k = key_read(s);
    s->keys.key_interactive = 0;
    if (keys_ended()) return true;
    win_restore_rect(s);
    return (k & 0xFF) == 0x1B;
}

// A conversion screen on the output screen; true when the viewer left the
// return prompt with Escape.
bool conversion(int item) {
    screen_save(converter_state.menu_screen);
    screen_restore(converter_state.output_screen);
    cursor_set(converter_state.output_row, 0);
    clear_row_here_plain();
    cursor_show(1);
    switch (item) {
        case 4:
            about_today_screen();
            break;
        case 5:
            date_sequence_screen();
            break;
        case 6:
            long_count_screen();
            break;
        case 7:
            western_date_screen();
            break;
        case 8:
            tzolkin_haab_screen();
            break;
        default:
            pictun_screen();
            break;
    }
    if (keys_ended()) return true;
    converter_state.output_row = cursor_row();
    if (return_prompt()) return true;
    screen_save(converter_state.output_screen);
    screen_restore(converter_state.menu_screen);
    return false;
}

// F1: the reference pages; true when Escape at the prompt asks for the exit.
bool reference_screens() {
    converter_state.screen.keys.key_interactive = 1;
    static const char* const lines[] = {"Press a key to see the reference screens ..."};
    if (explain(19, 20, lines, 1)) return true;
    converter_state.screen.keys.key_interactive = 1;
    screen_save(converter_state.menu_screen);
    reference_page_1();
    if ((key_read(&converter_state.screen) & 0xFF) != 0x1B) {
        reference_page_2();
        key_read(&converter_state.screen);
    }
    if (keys_ended()) return true;
    screen_restore(converter_state.menu_screen);
    converter_state.screen.keys.key_interactive = 0;
    return false;
}

void log_switch() {
    if (converter_state.echo.echo_log >= 0) {
        pc::file_close(converter_state.echo.echo_log);
        converter_state.echo.echo_log = -1;
        return;
    }
    int h = pc::file_open(log_file_name, pc::open_write);
    if (h >= 0) {
        pc::file_seek(h, 0, 2);  // a log grows from run to run
    } else {
        h = pc::file_create(log_file_name);
    }
    if (h < 0) {
        error_window("Cannot open the log file.");
        return;
    }
    converter_state.echo.echo_log = h;
}

// F3, F4, F5, F8, F9: what their labels on the main screen name.
void function_key(KeyCode k) {
    switch (k >> 8) {
        case 0x3D:  // F3: the output screen until a key
            screen_save(converter_state.menu_screen);
            screen_restore(converter_state.output_screen);
            key_read(&converter_state.screen);
            if (keys_ended()) return;
            screen_restore(converter_state.menu_screen);
            break;
        case 0x3E:  // F4: American or European date input
            converter_settings.date_order = converter_settings.date_order == 'A' ? 'E' : 'A';
            break;
        case 0x3F:  // F5: printer echo
            converter_state.echo.echo_printer_on = !converter_state.echo.echo_printer_on;
            if (!converter_state.echo.echo_printer_on) pc::printer_close();
            break;
        case 0x42:  // F8: a blank output screen
            output_screen_clear();
            break;
        case 0x43:  // F9: the log file
            log_switch();
            break;
        default:
            break;
    }
    main_screen_show_state();
}

// The end of the run: the exit windows, or, when the keys have ended, at
// once with the key reader's status.
int run_end() {
    return keys_ended() ? converter_state.screen.keys.key_end_status : exit_sequence();
}

}  // namespace

int main_loop() {
    menu_open(&converter_state.screen, &converter_state.ui.main_menu);
    // The demonstration's stored keys were made with the welcome after the
    // menu's first choice; from the keyboard it comes first, so that the
    // first choice on the menu is acted on.
    bool first_pass = !converter_state.keyboard_run;
    if (converter_state.keyboard_run && show(welcome_keyboard)) return run_end();
    int correlation_times = 0;
    for (;;) {
        if (keys_ended()) return run_end();
        menu_descriptions_update();
        int item = menu_run(&converter_state.screen, &converter_state.ui.main_menu);
        if (keys_ended()) return run_end();
        if (first_pass) {
            first_pass = false;
            if (show(converter_state.keyboard_run ? welcome_keyboard : welcome))
                return run_end();
            continue;
        }
        KeyCode k = converter_state.ui.main_menu.state.menu_end_key;
        if ((k & 0xFF) == 0x1B || k == key_f10) return run_end();
        if (key_is_fkey(k)) {
            if (k == key_f1) {
                if (reference_screens()) return run_end();
            } else {
                function_key(k);
            }
            continue;
        }
        if (item == 0) {
            if (show(correlation_times++ == 0 ? correlation_first : correlation_later))
                return run_end();
            correlation_dialogue();
        } else if (item == 1 || item == 2) {
            if (show(item_explanations[item])) return run_end();
            if (item == 1)
                year_bearer_dialogue();
            else
                month_base_dialogue();
        } else if (item >= 4 && item <= 9) {
            if (show(item_explanations[item])) return run_end();
            if (conversion(item)) return run_end();
        }
    }
}

}  // namespace quenvar
