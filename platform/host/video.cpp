// Video of the host: screen memory and the video BIOS held in the program.
// A full-screen program opens the screen, and from then on the host's
// presenter shows it on the terminal before every key wait and pause.
#include "platform/video.h"

#include <cstdio>

#include "platform/host/host_state.h"
#include "platform/host/video_host.h"

namespace pc::host {

HostVideo& video_of(const Machine* m) {
    return host_of(m).video;
}

void video_power_on(HostVideo& v, const VideoPresenter* p) {
    v.presenter = p;
}

static VideoBios& bios_of(const Machine* m) {
    HostVideo& v = video_of(m);
    if (!v.powered) {
        v.powered = true;
        video_bios_reset(v.bios, false);
    }
    return v.bios;
}

bool video_shown(const Machine* m) {
    return video_of(m).shown;
}

void video_before_wait(const Machine* m) {
    HostVideo& v = video_of(m);
    if (v.shown) v.presenter->before_wait(v);
}

int video_key(const Machine* m, bool wait) {
    HostVideo& v = video_of(m);
    return v.shown ? v.presenter->key(v, wait) : -1;
}

void video_give_up(const Machine* m) {
    HostVideo& v = video_of(m);
    if (v.shown) v.presenter->give_up(v);
}

void video_take_back(const Machine* m) {
    HostVideo& v = video_of(m);
    if (v.shown) v.presenter->take_back(v);
}

static int vid_open(const Machine* m, char* why, int n) {
    HostVideo& v = video_of(m);
    if (v.shown) return 0;
    if (!v.presenter) {
        std::snprintf(why, static_cast<size_t>(n), "this program cannot show a screen");
        return -1;
    }
    bios_of(m);
    if (v.presenter->open(v, why, n) != 0) return -1;
    v.shown = true;
    return 0;
}

static void vid_close(const Machine* m) {
    HostVideo& v = video_of(m);
    if (!v.shown) return;
    v.presenter->close(v);
    v.shown = false;
}

// The terminal is given back at the end, and the screen with it.
static int vid_stays(const Machine*) {
    return 0;
}

extern const VideoOps video_ops = VideoService<bios_of, vid_open, vid_stays, vid_close>::ops;

}  // namespace pc::host
