// The exit windows, then the settings block written back into the
// executable.
#include <cstring>

#include "platform/files.h"
#include "platform/printer.h"
#include "quenvar/app/app_state.h"
#include "quenvar/app/converter.h"
#include "quenvar/app/out.h"
#include "quenvar/app/settings_block.h"
#include "toolkit/dos/older/save_struct.h"
#include "toolkit/screen/echo.h"
#include "toolkit/screen/keys.h"
#include "toolkit/screen/video.h"

namespace quenvar {

namespace {

// The write-back reports nothing, so the file is read again: true when it
// now holds the block at its place.
bool block_in_file() {
    int h = pc::file_open(converter_state.exe_path, pc::open_read);
    if (h < 0) return false;
    unsigned char back[settings_block_size];
    // The tests run in order: a failed seek skips the read, and a short read skips the comparison,
    // so bytes that were never filled are not compared.
    bool same = pc::file_seek(h, converter_state.block_offset, 0) == converter_state.block_offset &&
                pc::file_read(h, back, sizeof back) == static_cast<long long>(sizeof back) &&
                std::memcmp(back, &settings_block, sizeof back) == 0;
    pc::file_close(h);
    return same;
}

}  // namespace

// run_end calls this only while keys remain; when they have ended it returns the reader's status
// instead, and nothing here happens, the write-back included.
int exit_sequence() {
    converter_state.screen.keys.key_interactive = 1;
    static const char* const press[] = {"Press a key ..."};
    explain(10, 50, press, 1);
    static const char* const notes[] = {
        "The results of calculations which are displayed on the output screen",
        "can be sent to a printer by pressing the F5 function key.  You can also",
        "send the output to a disk file by pressing the F9 function key.  The F4",
        "key toggles between European and American formats for date input.",
        "",
        "This demonstration may be copied and given to others freely, as long",
        "as it is passed on whole and unchanged and nothing is charged for it.",
        "It is offered as it is, without any warranty.",
        "The keystroke script it replays is kept inside the program file:",
        "started with its recording word, the program records a new one,",
        "and a copy recorded over in this way may be passed on as well.",
        "Thank you for watching.",
        "",
    };
    // The count must match the array, its two empty lines included, because explain copies exactly
    // that many pointers into the window. Its result is ignored: Escape has nothing left to end.
    explain(6, 2, notes, 13);
    // explain clears this flag after showing a window, but not when it returns early because a key
    // is already waiting in a keyboard run. Then the 1 set at the top would remain.
    converter_state.screen.keys.key_interactive = 0;
    clear_screen(converter_state.saved_attr);
    cursor_set(0, 0);
    // A run from the keyboard alone leaves the executable as it was.
    if (converter_state.block_offset > 0 && !converter_state.keyboard_run) {
        older::write_struct_at(converter_state.exe_path, converter_state.block_offset,
                               &settings_block, settings_block_size);
        // A reference to the stored pointer, so assigning to note changes closing_notes[0] itself.
        // A note placed there earlier is kept and shown when no keys are being recorded.
        const char*& note = converter_state.closing_notes[0];
        const KeyReader& keys = converter_state.screen.keys;
        // The file is read back only after a recording, the one case in which a note about
        // keystrokes is due.
        if (keys.key_recording && !block_in_file()) {
            // A read-only program file: saying the keys were saved would be
            // false.
            note = "Keystrokes not saved: the program file cannot be written.";
        } else if (keys.key_recording) {
            note = "Keystrokes saved.";
            if (keys.key_script_pos >= keys.key_script_end)
                converter_state.closing_notes[1] =
                    "The keystroke area is full: only the first 400 keys were kept.";
        }
        // The two notes are tested separately, since either pointer may be null: a recording that
        // fits its area sets only the first.
        if (note) {
            out_text("\n");
            out_text(note);
        }
        if (converter_state.closing_notes[1]) {
            out_text("\n");
            out_text(converter_state.closing_notes[1]);
        }
    }
    if (converter_state.echo.echo_log >= 0) {
        pc::file_close(converter_state.echo.echo_log);
        // A handle of 0 or more means an open log, so -1 marks it closed for the code that tests
        // echo_log.
        converter_state.echo.echo_log = -1;
    }
    if (converter_state.echo.echo_printer_on) pc::printer_close();
    cursor_show(1);
    return 0;
}

}  // namespace quenvar
