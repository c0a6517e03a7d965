// The converter's entry points for the page and for node: the command line
// as one call, and the full-screen converter on the browser machine.  The
// page reads screen memory, the disk and the printer through these too.
#include <emscripten.h>

#include <cstring>
#include <string>

#include "platform/code_page_437.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/sim/printer_sim.h"
#include "platform/sim/screen_sim.h"
#include "platform/sim/sim.h"
#include "platform/sim/vfs.h"
#include "platform/video.h"
#include "platform/web/web.h"
#include "quenvar/app/converter.h"
#include "quenvar/app/settings_block.h"
#include "quenvar/help.h"

namespace {

std::string files;  // the last listing of the disk (qv_files)
constexpr size_t program_header = 512;  // bytes of the program file before its block

// A fresh machine for each command-line run, as a new process would have.
void machine_fresh(bool live_clock) {
    pc::sim::reset();
    pc::web::web_configure(pc::web::WebRun{0, live_clock, false});
    pc::machine_use(pc::web::web_machine());
}

// Every file of a directory, depth first: "PATH\tSIZE\n" each.
void list_files(const pc::sim::vfs::Node* dir, std::string* out) {
    for (const auto& c : dir->children) {
        if (c->is_dir()) {
            list_files(c.get(), out);
        } else if (!(c->attr & pc::sim::vfs::attr_volume)) {
            *out += pc::sim::vfs::path_of(c.get()) + "\t" + std::to_string(c->data.size()) + "\n";
        }
    }
}

}  // namespace

extern "C" {

// The command line: argv[0] is the program's name.  Answers the exit
// status; what the run wrote is then qv_output(1) and qv_output(2).
EMSCRIPTEN_KEEPALIVE int qv_cli(int argc, char** argv, const char* input, int input_len) {
    machine_fresh(true);
    pc::web::web_stdin_set(std::string(input, static_cast<size_t>(input_len)));
    if (int st = program_prologue(argc, argv, quenvar_help); st >= 0) return st;
    return quenvar::converter_run(argc, argv);
}

EMSCRIPTEN_KEEPALIVE const char* qv_output(int handle) {
    return pc::sim::console_output(handle).data();
}
EMSCRIPTEN_KEEPALIVE int qv_output_length(int handle) {
    return static_cast<int>(pc::sim::console_output(handle).size());
}

// The machine of a full-screen run.  clock_ms >= 0 starts the virtual
// clock there (milliseconds since 1970 in local time) instead of following
// the browser's clock.  block, when block_len is the block's size, is the
// settings block the program file holds (a recording kept by the page).
EMSCRIPTEN_KEEPALIVE void qv_screen_setup(int speed, double clock_ms, const unsigned char* block,
                                          int block_len) {
    pc::sim::reset();
    bool fixed = clock_ms >= 0;
    pc::web::web_configure(pc::web::WebRun{speed, !fixed, true});
    if (fixed) pc::sim::clock_advance(static_cast<long long>(clock_ms) - pc::sim::clock_ms());
    pc::machine_use(pc::web::web_machine());
    // The program file, where the program finds its settings block.
    char exe[64];
    pc::own_exe_path(exe, sizeof exe);
    pc::sim::vfs::Node* n = nullptr;
    if (pc::sim::vfs::create(exe, pc::sim::vfs::attr_archive, &n) != 0) return;
    // A kept block is the program's own, as the one in an executable is.
    if (block && block_len == quenvar::settings_block_size &&
        std::memcmp(block, quenvar::settings_block.marker, quenvar::marker_length) == 0)
        std::memcpy(&quenvar::settings_block, block, sizeof quenvar::settings_block);
    // The block past a header, as in an executable: the program writes the
    // block back only where it found it after the file's start.
    n->data.assign(program_header, '\0');
    n->data.append(reinterpret_cast<const char*>(&quenvar::settings_block),
                   sizeof quenvar::settings_block);
}

// The settings block as the program file holds it now (the page keeps a
// recording from there), or null.
EMSCRIPTEN_KEEPALIVE const unsigned char* qv_program_block() {
    char exe[64];
    pc::own_exe_path(exe, sizeof exe);
    const pc::sim::vfs::Node* n = pc::sim::vfs::lookup(exe);
    if (!n) return nullptr;
    const std::string& d = n->data;
    size_t at = d.find(reinterpret_cast<const char*>(quenvar::settings_block.marker), 0,
                       quenvar::marker_length);
    if (at == std::string::npos || d.size() - at < quenvar::settings_block_size) return nullptr;
    return reinterpret_cast<const unsigned char*>(d.data() + at);
}

// Runs the converter with its arguments; suspends at every key wait and
// pause.  Answers its exit status (an exit from deep inside ends the
// module's run instead: the page learns it from the module).
EMSCRIPTEN_KEEPALIVE int qv_screen_run(int argc, char** argv) {
    return quenvar::converter_run(argc, argv);
}

// A key the page took: 1, or 0 when the type-ahead buffer was full.
EMSCRIPTEN_KEEPALIVE int qv_key(int code) {
    return pc::web::web_key_push(code) ? 1 : 0;
}

// The key code of a character, of Alt with a letter (0 when no key gives
// it), and the shift state the page sees.
EMSCRIPTEN_KEEPALIVE int qv_key_char(int ch) {
    return pc::key_code_for_char(ch);
}
EMSCRIPTEN_KEEPALIVE int qv_key_alt(int letter) {
    return pc::key_code_for_alt(letter);
}
EMSCRIPTEN_KEEPALIVE void qv_shift(int state) {
    pc::sim::keyboard_set_shift(state);
}

// The page shown: 4000 bytes, character then attribute, row by row.
EMSCRIPTEN_KEEPALIVE const unsigned char* qv_screen() {
    pc::VideoBios& v = pc::sim::video();
    const unsigned char* cells = pc::video_bios_page(v, v.page);
    return cells ? cells : v.memory;
}

// The cursor of the page shown: row * 256 + column, or -1 when hidden.
EMSCRIPTEN_KEEPALIVE int qv_cursor() {
    const pc::VideoBios& v = pc::sim::video();
    int row, col, start, end;
    pc::video_bios_get_cursor(v, v.page, &row, &col, &start, &end);
    if (start & 0x20) return -1;
    return row * 256 + col;
}

// The glyph the page shows for a character of code page 437 (a Unicode code point).
EMSCRIPTEN_KEEPALIVE int qv_glyph(int ch) {
    return static_cast<int>(pc::cp437_glyph(static_cast<unsigned char>(ch)));
}

// The files on the disk, "PATH\tSIZE\n" each.
EMSCRIPTEN_KEEPALIVE const char* qv_files() {
    files.clear();
    for (int d = 0; d < 26; ++d)
        if (const pc::sim::vfs::Node* root = pc::sim::vfs::drive_root(d)) list_files(root, &files);
    return files.c_str();
}

// A file's bytes (qv_file_length of them), or null when there is none.
EMSCRIPTEN_KEEPALIVE const char* qv_file(const char* path) {
    const pc::sim::vfs::Node* n = pc::sim::vfs::lookup(path);
    return n && !n->is_dir() ? n->data.data() : nullptr;
}
EMSCRIPTEN_KEEPALIVE int qv_file_length(const char* path) {
    const pc::sim::vfs::Node* n = pc::sim::vfs::lookup(path);
    return n && !n->is_dir() ? static_cast<int>(n->data.size()) : -1;
}

// Everything the printer received.
EMSCRIPTEN_KEEPALIVE const char* qv_printer() {
    return pc::sim::printer_output().data();
}
EMSCRIPTEN_KEEPALIVE int qv_printer_length() {
    return static_cast<int>(pc::sim::printer_output().size());
}

}  // extern "C"
