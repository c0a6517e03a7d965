// The host's video: screen memory and the video BIOS held in the program,
// and the presenter that shows them on a terminal, a slot of this area.
// The presenter lives in a library of its own, linked only into
// full-screen programs; their machine list starts the host with it
// (host_screen_kind).  A host without one keeps its screen in memory and
// shows nothing.
#pragma once

#include "platform/machine.h"
#include "platform/video_bios.h"

namespace pc::host {

struct Terminal;  // terminal.h: the terminal a presenter has taken
struct VideoPresenter;

// The host's video area.
struct HostVideo {
    VideoBios bios{};
    bool powered = false;  // bios set up (at first use)
    bool shown = false;    // the presenter shows the screen
    // The presenter slot: what shows the screen, null where nothing can.
    const VideoPresenter* presenter = nullptr;
    // The presenter's terminal while the screen is shown.
    Terminal* terminal = nullptr;
};

// What a presenter does for the host's video.
struct VideoPresenter {
    // Takes the terminal and shows v's screen memory on it from now on: 0,
    // or -1 with the reason in why.
    int (*open)(HostVideo& v, char* why, int n);
    // Shows screen memory; a terminal too small for it holds the program
    // until it is large enough (before every key wait and pause).
    void (*before_wait)(HostVideo& v);
    // The next key as a BIOS key code; wait: block until one comes, else -1
    // when none waits.  -1 also when no key can ever come.
    int (*key)(HostVideo& v, bool wait);
    // Gives the terminal to a program that is run, and takes it back after.
    void (*give_up)(HostVideo& v);
    void (*take_back)(HostVideo& v);
    // The last showing, then the terminal back in its own modes for good.
    void (*close)(HostVideo& v);
};

// The video area of the host machine m.
HostVideo& video_of(const Machine* m);
// The host video as a machine starts it, with the presenter p (or none).
void video_power_on(HostVideo& v, const VideoPresenter* p);

// Every wait of the host (a key wait, a pause) calls this first: the
// screen shown as it stands, when it is shown.
void video_before_wait(const Machine* m);
// A key through the presenter (see VideoPresenter::key); -1 when the
// screen is not shown.
int video_key(const Machine* m, bool wait);
// True once the presenter shows the screen.
bool video_shown(const Machine* m);
// Around a program that is run: the terminal given up and taken back.
void video_give_up(const Machine* m);
void video_take_back(const Machine* m);

}  // namespace pc::host
