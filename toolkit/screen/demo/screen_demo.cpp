// screen_demo: a framed window and a menu on the text screen; after every
// menu run the result line tells the chosen item and the key that ended
// the run.  Escape, or the item Quit, ends the program.
#include <cstdio>

#include "platform/console.h"
#include "platform/machine.h"
#include "platform/screen_console.h"
#include "toolkit/screen/keys.h"
#include "toolkit/screen/menu.h"
#include "toolkit/screen/screen_state.h"
#include "toolkit/screen/video.h"
#include "toolkit/screen/window.h"

// The demonstration on the screen opened; its exit status (the key
// reader's when the keys end first).
static int demo_run() {
    int mono = display_text_mode();
    clear_screen(mono ? 0x07 : 0x17);
    write_center("Screen demonstration", 0, mono ? 0x70 : 0x1E);
    ScreenState screen;
    if (!win_buffer_init(&screen, 4096)) return 1;

    WindowDesc w{};
    win_init(&screen, &w, 1);
    w.frame_style = 2;
    w.title = " Glyphs ";
    w.title_col = -1;
    w.no_wait = 1;
    w.frame_attr = mono ? 0x07 : 0x4E;
    w.text_attr = mono ? 0x07 : 0x4F;
    w.lines[0] = "\xB0\xB1\xB2 \x01\x02\x03 caf\x82";
    w.lines[1] = "{blink}";
    w.line_count = 2;
    w.row = 2;
    w.col = 40;
    if (!win_open(&screen, &w)) return 1;
    win_draw_run(&screen, &w);
    set_attr_run(mono ? 0x87 : 0xCF, 4, 42, 7);  // blinking

    MenuDesc m{};
    menu_init(&m, 1, 12);
    if (!mono) {
        m.item_attr = 0x17;
        m.letter_attr = 0x1E;
        m.frame_attr = 0x1F;
        m.bar_attr = 0x70;
        m.help_attr = 0x1B;
        m.desc_attr = 0x17;
    }
    const char* items[] = {" Open ", " Save ", "", " Quit "};
    m.item_count = 4;
    for (int i = 0; i < 4; ++i) m.items[i].text = items[i];
    m.title = "Menu";
    m.title_col = -1;
    m.fkey_mask = 0x201;  // F1 and F10
    m.alt_letters = "X";
    m.select_on_letter = 0;
    m.row = 2;
    m.col = 5;
    m.help_row = 20;
    m.help_col = 5;
    m.help_count = 1;
    m.help[0] = "Arrows move, Enter chooses, Escape ends";
    if (!menu_open(&screen, &m)) return 1;

    for (int run = 1;; ++run) {
        menu_run(&screen, &m);
        if (screen.keys.key_ended) break;
        KeyCode end = m.state.menu_end_key;
        char line[64];
        std::snprintf(line, sizeof line, "Result %d: item %d key %04X", run, m.current, end);
        clear_rect(22, 0, 22, 79, mono ? 0x07 : 0x17);
        cursor_set(22, 5);
        write_text(line, mono ? 0x0F : 0x1F);
        if (end == 0x1B || (end == 0x0D && m.current == 3)) break;
    }
    if (!screen.keys.key_ended) {
        win_restore_rect(&screen);
        cursor_set(23, 5);
        cursor_show(1);
        write_text("Press a key", mono ? 0x07 : 0x17);
        key_read(&screen);
    }
    win_buffer_free(&screen);
    return screen.keys.key_ended ? screen.keys.key_end_status : 0;
}

int main() {
    // The machine first, as every program's prologue chooses it: when the
    // settings name none, the reason is on standard error and the status 2.
    if (pc::machine_choose() != 0) return 2;
    char why[160];
    if (pc::console_to_screen(why, sizeof why) != 0) {
        char line[200];
        int n = std::snprintf(line, sizeof line, "screen_demo: %s\n", why);
        pc::console_write(pc::handle_stderr, line, n);
        pc::machine_end();
        return 1;
    }
    int status = demo_run();
    pc::console_from_screen();  // the terminal given back on the way out
    pc::machine_end();
    return status;
}
