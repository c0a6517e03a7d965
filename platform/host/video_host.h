// The host's screen memory and the presenter that shows it on a terminal.
// The presenter lives in a library of its own, linked only into full-screen
// programs, and registers itself here; a program without it keeps its
// screen in memory and shows nothing.
#pragma once

#include "platform/video_bios.h"

namespace pc::host {

// What a presenter does for the host's video.
struct VideoPresenter {
    // Takes the terminal and shows v on it from now on: 0, or -1 with the
    // reason in why.
    int (*open)(VideoBios& v, char* why, int n);
    // Shows v (before every key wait and pause).
    void (*present)(VideoBios& v);
    // The next key as a BIOS key code; wait: block until one comes, else -1
    // when none waits.  -1 also when no key can ever come.
    int (*key)(bool wait);
};

void video_presenter_register(const VideoPresenter* p);

// The host's video state, powered on at first use.
VideoBios& video_bios();
// True once the presenter shows the screen.
bool video_shown();
// Shows screen memory (when the screen is shown).
void video_present();
// A key through the presenter (see VideoPresenter::key); -1 when the screen
// is not shown.
int video_key(bool wait);

}  // namespace pc::host
