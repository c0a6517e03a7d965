// Start-up: the key reader, the window buffer, the name tables, the
// settings block located in the executable, the default settings and the
// blank output screen.
#include <cstring>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/screen_console.h"
#include "platform/video.h"
#include "quenvar/app/app_state.h"
#include "quenvar/app/cli.h"
#include "quenvar/app/converter.h"
#include "quenvar/app/settings_block.h"
#include "quenvar/engine/calendar_round.h"
#include "quenvar/engine/correlation.h"
#include "toolkit/dos/older/save_struct.h"
#include "toolkit/screen/echo.h"
#include "toolkit/screen/keys.h"
#include "toolkit/screen/video.h"

namespace quenvar {

namespace {

// Where the screen goes with the program (the host's terminal is given
// back), the closing notes of the run would go with it: the screen is given
// back here and they are repeated where they stay in view.
void notes_after_screen() {
    if (pc::video_stays()) return;
    pc::console_from_screen();
    for (const char* note : converter_state.closing_notes) {
        if (!note) continue;
        pc::console_puts(note);
        pc::console_puts("\n");
    }
}

bool is_keyboard_option(const char* arg) {
    return std::strcmp(arg, "-i") == 0 || std::strcmp(arg, "--interactive") == 0;
}

// The screen must be shown, or nothing the program does can be seen: the
// reason in one line on standard error.
bool screen_taken() {
    char why[160];
    if (pc::console_to_screen(why, sizeof why) == 0) return true;
    const char* parts[] = {"quenvar: ", why, "\n"};
    for (const char* p : parts) pc::console_write(pc::handle_stderr, p, static_cast<int>(std::strlen(p)));
    return false;
}

}  // namespace

int converter_start(int argc, char** argv) {
    for (const char*& note : converter_state.closing_notes) note = nullptr;
    converter_state.echo.echo_printer_on = 0;  // the run starts with the printer and the log off
    KeyReader& keys = converter_state.screen.keys;
    keys.key_interactive = 0;
    keys.key_ended = 0;
    keys.key_end_status = 0;
    converter_state.keyboard_run = argc > 1 && is_keyboard_option(argv[1]);
    // From the keyboard alone there is no script to replay.
    keys.key_script_pos = converter_state.keyboard_run ? nullptr : settings_block.keys;
    keys.key_script_end =
        converter_state.keyboard_run ? nullptr : settings_block.keys + script_slots;
    keys.key_recording = argc > 1 && is_recording_word(argv[1]) ? 1 : 0;
    if (!win_buffer_init(&converter_state.screen, 4096)) {
        pc::console_puts("Unable to set up windows buffer.\n");
        return 1;
    }
    if (pc::own_exe_path(converter_state.exe_path, sizeof converter_state.exe_path) != 0)
        converter_state.exe_path[0] = 0;
    // From here on standard output is the screen.
    if (!screen_taken()) return 1;
    converter_state.saved_attr = read_attr_here();
    cursor_show(0);
    correlation_names_init();
    unsigned char search_buffer[exe_search_buffer];
    converter_state.block_offset =
        converter_state.exe_path[0]
            ? older::find_id_in_exe(converter_state.exe_path, search_buffer, exe_search_buffer,
                                    settings_block.marker, marker_length, settings_block_size)
            : -1;
    converter_settings.correlation_index = correlation_default;
    correlation_describe();
    round_system_set(0, 2);
    converter_settings.date_order = 'A';
    menus_setup();
    clear_screen(output_attr);
    screen_save(converter_state.output_screen);
    converter_state.output_row = 0;
    return 0;
}

int converter_run(int argc, char** argv) {
    if (command_line_wanted(argc, argv)) return command_line_run(argc, argv);
    int status = converter_start(argc, argv);
    if (status != 0) return status;
    // A demonstration, however it ends, leaves a word on the terminal on
    // how to go further.
    if (!converter_state.keyboard_run && !converter_state.screen.keys.key_recording)
        converter_state.closing_notes[2] =
            "Convert your own dates: quenvar -i.  Record a new demo: quenvar QUILLPEN.";
    main_screen_draw();
    status = main_loop();
    notes_after_screen();
    return status;
}

}  // namespace quenvar
