// The browser machine's tables: the simulated machine's, with the keyboard's
// wait, the pauses, the clock and standard input replaced.
#include "platform/web/web.h"

#include <emscripten.h>

#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/clock.h"
#include "platform/clock_common.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/forward.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/video.h"
#include "platform/sim/screen_sim.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_machine.h"

// The page's side of a wait.  Both return to the browser's event loop and
// come back when it resumes the program: the key wait when a key arrives
// (Module.webKeyWait resolves on the page's next key), the pause after ms
// milliseconds (a pause of none after the page's other tasks, Module.webYield).  Each first has the page draw the screen as it stands.
EM_ASYNC_JS(void, web_wait_key, (), {
    if (Module.webPresent) Module.webPresent(true);
    if (Module.webKeyWait) await Module.webKeyWait();
});
EM_ASYNC_JS(void, web_wait_ms, (int ms), {
    if (Module.webPresent) Module.webPresent(false);
    if (ms <= 0 && Module.webYield) await Module.webYield();
    else await new Promise(function(resolve) { setTimeout(resolve, ms); });
});
// The browser's local date and time, as fields.
EM_JS(void, web_local_now, (int* f), {
    var d = new Date();
    HEAP32[(f >> 2) + 0] = d.getFullYear();
    HEAP32[(f >> 2) + 1] = d.getMonth() + 1;
    HEAP32[(f >> 2) + 2] = d.getDate();
    HEAP32[(f >> 2) + 3] = d.getHours();
    HEAP32[(f >> 2) + 4] = d.getMinutes();
    HEAP32[(f >> 2) + 5] = d.getSeconds();
    HEAP32[(f >> 2) + 6] = Math.floor(d.getMilliseconds() / 10);
});

namespace pc::web {

namespace {

Machine web;
KeyboardOps keyboard;
ClockOps clock;
FileOps files;
VideoOps video;
WebRun settings;
std::string input;  // standard input of a command-line run
size_t input_pos;

// The live clock: the simulated clock set to the browser's time before it
// is read, so dates, times, ticks and timers all follow the browser.
void clock_follow() {
    if (!settings.live_clock) return;
    int f[7];
    web_local_now(f);
    sim::clock_set(f[0], f[1], f[2], f[3], f[4], f[5], f[6]);
}

void date_get(const Machine* m, DosDate* d) {
    clock_follow();
    m->parent->clock->date_get(m->parent, d);
}
void time_get(const Machine* m, DosTime* t) {
    clock_follow();
    m->parent->clock->time_get(m->parent, t);
}
long ticks_get(const Machine* m, int* midnight) {
    clock_follow();
    return m->parent->clock->ticks_get(m->parent, midnight);
}
long long ms_now(const Machine* m) {
    clock_follow();
    return m->parent->clock->ms_now(m->parent);
}

// A pause always yields, so the page draws and takes keys even at speed 0;
// the virtual clock moves on by the whole pause.
void pause_ms(const Machine* m, int ms) {
    web_wait_ms(settings.speed ? ms : 0);
    m->parent->clock->pause_ms(m->parent, ms);
}

// Waits for the page's next key when none is typed ahead.  Without the
// page's screen no key can ever come: the input is closed.
int key_read(const Machine* m) {
    if (!settings.screen) return m->parent->keyboard->read(m->parent);
    while (m->parent->keyboard->peek(m->parent) < 0) web_wait_key();
    return m->parent->keyboard->read(m->parent);
}

long long stdin_read(const Machine* m, int h, void* buf, long long n) {
    if (h != handle_stdin) return m->parent->files->read(m->parent, h, buf, n);
    size_t take = input.size() - input_pos;
    if (take > static_cast<size_t>(n)) take = static_cast<size_t>(n);
    std::memcpy(buf, input.data() + input_pos, take);
    input_pos += take;
    return static_cast<long long>(take);
}

// A command-line run has no screen to show, as the native program has none
// without a terminal, and says so in the same words.
int video_open(const Machine* m, char* why, int n) {
    if (settings.screen) return m->parent->video->open(m->parent, why, n);
    std::snprintf(why, static_cast<size_t>(n), "this program needs a terminal as its standard output");
    return -1;
}

}  // namespace

const Machine* web_machine() {
    if (!web.name) {
        machine_wrap(&web, sim_machine(), "web");
        keyboard = keyboard_forward;
        keyboard.read = key_read;
        web.keyboard = &keyboard;
        clock = clock_forward;
        clock.date_get = date_get;
        clock.time_get = time_get;
        clock.ticks_get = ticks_get;
        clock.ms_now = ms_now;
        clock.pause_ms = pause_ms;
        web.clock = &clock;
        files = files_forward;
        files.read = stdin_read;
        web.files = &files;
        video = video_forward;
        video.open = video_open;
        web.video = &video;
    }
    return &web;
}

static const Machine* web_start(const char*, char*, int) {
    return web_machine();
}
const MachineKind web_kind = {"web", web_start, nullptr};

void web_configure(const WebRun& run) {
    settings = run;
}

void web_stdin_set(const std::string& bytes) {
    input = bytes;
    input_pos = 0;
}

bool web_key_push(int code) {
    if (sim::keyboard_pending() >= web_type_ahead) return false;
    sim::keyboard_feed(code);
    return true;
}

}  // namespace pc::web
