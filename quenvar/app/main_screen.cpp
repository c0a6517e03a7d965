// The main screen: the frame, the product name, the menu with its
// descriptions, the key help and the state of the F-key switches.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "quenvar/app/app_state.h"
#include "quenvar/app/converter.h"
#include "quenvar/engine/calendar_round.h"
#include "quenvar/engine/correlation.h"
#include "toolkit/screen/echo.h"
#include "toolkit/screen/video.h"

namespace quenvar {

namespace {

// Builds the main screen and the descriptors of the menus and input windows that the main loop and
// the dialogues run. menus_setup has to come first, because drawing takes its colour from the main
// menu's descriptor. main_screen_draw paints the fixed parts and ends with main_screen_show_state,
// which the main loop calls again after an F-key so that the switch labels stay current.
// menu_descriptions_update runs before each pass of the menu and carries the settings into its
// description texts.
const char* const main_items[10] = {
    " Correlation number ",
    " Year-bearer system ",
    " Haab month base number ",
    "",
    " About Today ",
    " Date sequence ",
    " Long count -> Tzolkin/haab date and Western dates ",
    " Western date -> Long count and Tzolkin/haab dates ",
    " Tzolkin/haab -> Long count and Western dates ",
    " Pictun arithmetic ",
};

}  // namespace

void menus_setup() {
    // The two menus, then the three windows, reset together.
    for (MenuDesc* menu : {&converter_state.ui.main_menu, &converter_state.ui.year_bearer_menu})
        menu_init(menu, 1, 12);
    for (WindowDesc* w : {&converter_state.ui.explain_window, &converter_state.ui.correlation_window,
                          &converter_state.ui.month_base_window})
        win_init(&converter_state.screen, w, 1);
    const bool mono = display_is_mono();

    MenuDesc& m = converter_state.ui.main_menu;
    // On a monochrome display the attributes stay as menu_init left them. In the colour values the
    // high digit is the background and the low digit the foreground: 0x1F is bright white on blue,
    // 0x1E yellow on blue.
    if (!mono) {
        m.item_attr = 0x1F;
        m.letter_attr = 0x1E;
        m.bar_attr = 0x3F;
        m.desc_attr = 0x1B;
    }
    m.frame_style = 0;
    // The explanations in main_loop are placed at row 8 plus the item number, 12 for item 4 and 17
    // for item 9. If the menu moves, those rows have to move with it.
    m.row = 7;
    m.col = 13;
    m.item_count = 10;
    m.current = 4;
    m.select_on_letter = 0;
    m.escape_ok = 1;
    // Bit n - 1 admits key Fn: 0x39D is 1 + 4 + 8 + 16 + 128 + 256 + 512, which leaves out F2, F6
    // and F7. A new F-key needs its bit here and a case in function_key.
    m.fkey_mask = 0x39D;  // F1 F3 F4 F5 F8 F9 F10
    m.help_count = 0;
    // The position in main_items is the number main_loop acts on: 0 to 2 open dialogues, 3 is the
    // separator, and 4 to 9 are conversion screens. Reordering the texts alone would start the
    // wrong action.
    for (int i = 0; i < 10; ++i) {
        m.items[i].text = main_items[i];
        m.items[i].unhighlight_chosen = i >= 4 ? 1 : 0;
    }
    m.items[0].desc = converter_settings.correlation_text;
    m.items[0].desc_col = 26;
    m.items[0].desc_width = 14;
    m.items[1].desc_col = 26;
    m.items[1].desc_width = 28;
    // This points at the buffer that menu_descriptions_update rewrites, so a new month base
    // reaches the menu without setting desc again.
    m.items[2].desc = converter_state.ui.month_base_text;
    m.items[2].desc_col = 26;
    m.items[2].desc_width = 1;

    MenuDesc& y = converter_state.ui.year_bearer_menu;
    if (!mono) {
        y.item_attr = 0x1F;
        y.letter_attr = 0x1E;
        y.frame_attr = 0x1E;
        y.bar_attr = 0x3F;
    }
    y.frame_style = 1;
    y.row = 11;
    y.col = 13;
    y.item_count = 3;
    // The menu opens on the set in force, which must be 0 to 2 to name one of its three items.
    y.current = converter_settings.year_bearer_set;
    y.select_on_letter = 0;
    y.fkey_mask = 0;
    for (int i = 0; i < 3; ++i) y.items[i].text = year_bearer_labels[i];

    if (mono) {
        converter_state.screen.windows.win_msg_text_attr = 0x3F;
        converter_state.screen.windows.win_msg_frame_attr = 0x3F;
    } else {
        converter_state.screen.windows.win_msg_text_attr = 0x5F;
        converter_state.screen.windows.win_msg_frame_attr = 0x5F;
        converter_state.screen.windows.win_err_text_attr = 0x4F;
        converter_state.screen.windows.win_err_frame_attr = 0x4F;
    }
    static const char* const correlation_lines[] = {"Enter correlation number (or name):"};
    static const char* const month_base_lines[] = {"Enter month base number (0/1):"};
    // Holds what differs between the two input windows; the loop below gives them everything else
    // in common.
    struct Input {
        WindowDesc* w;
        const char* line;
        int width;
    };
    for (Input in : {Input{&converter_state.ui.correlation_window, correlation_lines[0], 14},
                     Input{&converter_state.ui.month_base_window, month_base_lines[0], 1}}) {
        WindowDesc& w = *in.w;
        w.row = 8;
        w.col = 13;
        w.line_count = 1;
        w.lines[0] = in.line;
        w.has_field = 1;
        // Both windows edit the same buffer, which works because input_window refills it before
        // each run and one dialogue is finished before another starts. It needs room for 15 bytes:
        // the wider field's 14 characters and the terminator.
        w.field = converter_state.ui.field_text;
        w.field_width = static_cast<int16_t>(in.width);
        if (!mono) {
            w.text_attr = 0x5F;
            w.frame_attr = 0x5F;
            w.field_attr = 0x74;
        }
    }
}

// The descriptions of items 1 and 2 follow the current settings.
void menu_descriptions_update() {
    // The first two characters of the label are skipped, so every label must be at least that
    // long.
    converter_state.ui.main_menu.items[1].desc =
        year_bearer_labels[converter_settings.year_bearer_set] + 2;
    // Blanks the whole text first, so that a shorter system name leaves no tail of a longer one.
    // The 35 blanks and the terminator take 36 bytes.
    std::snprintf(converter_state.ui.month_base_text, sizeof converter_state.ui.month_base_text, "%-35s", "");
    converter_state.ui.month_base_text[0] = converter_settings.month_base[0];
    size_t len = std::strlen(system_long_name());
    // The name starts at column 4 and is cut to 31 characters; 4 + 31 = 35, so the terminator at
    // index 35 survives. memcpy adds none of its own.
    std::memcpy(converter_state.ui.month_base_text + 4, system_long_name(), len < 31 ? len : 31);
}

void main_screen_show_state() {
    const int attr = converter_state.ui.main_menu.item_attr;
    const EchoState& echo = converter_state.echo;
    cursor_set(22, 2);
    write_markup("{30:F1} = Help screens     {30:F3} = Show output   {30:F4} = Date input:", attr);
    cursor_set(23, 2);
    // The labels name what the key does next: "off" once the switch is on.
    // Each state word takes three columns and two blanks follow it, so the
    // labels keep their columns whatever the switches show.
    char line[128];
    std::snprintf(line, sizeof line,
                  "{30:F5} = Turn printer %-3s  {30:F8} = Clear output  {30:F9} = Turn logfile %-3s  "
                  "{30:F10} = Exit",
                  echo.echo_printer_on ? "off" : "on", echo.echo_log >= 0 ? "off" : "on");
    write_markup(line, attr);
    cursor_set(22, 60);
    // Both texts are 14 characters long, so one fully covers the other without clearing.
    write_plain(converter_settings.date_order == 'A' ? "month/day/year" : "day/month/year");
    // The message below varies in length and is absent when both switches are off, so the row is
    // cleared each time. Columns 2 to 77 leave the frame at 0 and 79 untouched.
    clear_rect_plain(21, 2, 21, 77);
    if (echo.echo_printer_on || echo.echo_log >= 0) {
        // With both switches on the pieces join to "Output copied to the printer and the log file
        // ", and the file name follows. With the printer alone the text ends after "the printer".
        std::snprintf(
            line, sizeof line, "Output copied to%s%s%s", echo.echo_printer_on ? " the printer" : "",
            echo.echo_printer_on && echo.echo_log >= 0 ? " and" : "", echo.echo_log >= 0 ? " the log file " : "");
        // strncat adds a terminator beyond the count it is given, hence the - 1.
        if (echo.echo_log >= 0) std::strncat(line, log_file_name, sizeof line - std::strlen(line) - 1);
        write_center_plain(line, 21);
    }
}

void main_screen_draw() {
    // Clearing comes first, as it would wipe out the frame and texts drawn below.
    clear_screen(converter_state.ui.main_menu.item_attr);
    draw_box_plain(0, 0, 24, 79, 2);
    write_center("Q U E N V A R", 2, 0x1E);
    write_center_plain("Conversion between the Mayan and the Western calendars", 4);
    cursor_set(20, 9);
    write_plain("Press up- or down-arrow, or initial letter, then press Enter.");
    main_screen_show_state();
}

}  // namespace quenvar
