// Video of the host: screen memory and the video BIOS held in the program,
// shown on the terminal by the presenter.  The presenter takes the terminal
// at the first use of the video service, when standard output is a
// terminal; from then on the screen is shown before every key wait and
// pause and at exit, and console output goes into screen memory by
// teletype.  Without a terminal the screen is kept but not shown.
#include "platform/video.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/bios_disk.h"
#include "platform/host/host.h"
#include "platform/host/terminal.h"
#include "platform/host/video_bios.h"
#include "platform/host/video_host.h"
#include "platform/process.h"

namespace pc::host {

static VideoBios bios;
static bool started = false;

void video_present() {
    if (!terminal_active()) return;
    for (; bios.bells > 0; --bios.bells) terminal_beep();
    unsigned char* page = video_bios_page(bios, bios.page);
    if (!page) return;  // a mode without a text screen shows nothing new
    TerminalView v;
    v.cells = page;
    v.cols = video_bios_columns(bios.mode);
    v.cursor_row = bios.cursor[bios.page][0];
    v.cursor_col = bios.cursor[bios.page][1];
    v.cursor_visible = !(bios.shape_start & 0x20) && bios.shape_start <= bios.shape_end;
    v.mono = bios.mode == 7;
    terminal_show(v);
}

static void at_exit() {
    video_present();
    terminal_stop();
}

static void suspend_hook() {
    video_present();
    terminal_suspend();
}

static void resume_hook() {
    terminal_resume();
    video_present();
}

// The presenter's terminal: standard output, keys from standard input or,
// when that is redirected, from the controlling terminal.
static bool presenter_start() {
    if (!::isatty(1)) return false;
    int in = ::isatty(0) ? 0 : ::open("/dev/tty", O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (in < 0) return false;
    bool ok = terminal_start(in, 1, nullptr);
    if (in != 0) ::close(in);
    return ok;
}

VideoBios& video_bios() {
    if (!started) {
        started = true;
        bool shown = presenter_start();
        video_bios_reset(bios, shown && !terminal_has_colours());
        if (shown) {
            before_wait = video_present;
            std::atexit(at_exit);
            process_set_terminal_hooks(suspend_hook, resume_hook);
            video_console_attach();
        }
    }
    return bios;
}

static void vid_set_mode(int mode) {
    video_bios_set_mode(video_bios(), mode);
}

static void vid_set_cursor_shape(int start, int end) {
    VideoBios& v = video_bios();
    v.shape_start = start & 0xFF;
    v.shape_end = end & 0xFF;
}

static void vid_set_cursor(int page, int row, int col) {
    video_bios_set_cursor(video_bios(), page, row, col);
}

static void vid_get_cursor(int page, int* row, int* col, int* start, int* end) {
    VideoBios& v = video_bios();
    bool ok = page >= 0 && page < video_pages;
    *row = ok ? v.cursor[page][0] : 0;
    *col = ok ? v.cursor[page][1] : 0;
    *start = v.shape_start;
    *end = v.shape_end;
}

static void vid_select_page(int page) {
    if (page >= 0 && page < video_pages) video_bios().page = page;
}

static void vid_write_char(int page, int ch) {
    video_bios_write_char(video_bios(), page, ch);
}
static void vid_teletype(int page, int ch) {
    video_bios_teletype(video_bios(), page, ch);
}

static void vid_get_mode(int* mode, int* columns, int* page) {
    VideoBios& v = video_bios();
    *mode = v.mode;
    *columns = video_bios_columns(v.mode);
    *page = v.page;
}

static int vid_equipment() {
    // The display bits are the video side's; diskettes and coprocessor
    // come from the disk services, which know the drives.
    return (video_bios().equipment & equip_video_mask) | pc::bios_disk_equipment();
}

static unsigned char* vid_memory(unsigned segment) {
    VideoBios& v = video_bios();
    return (segment == video_seg_colour || segment == video_seg_mono) ? v.memory : nullptr;
}

extern const VideoOps video_ops = {
    vid_set_mode,   vid_set_cursor_shape, vid_set_cursor, vid_get_cursor, vid_select_page,
    vid_write_char, vid_teletype,         vid_get_mode,   vid_equipment,  vid_memory,
};

}  // namespace pc::host
