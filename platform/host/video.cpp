// Video of the host: screen memory and the video BIOS held in the program.
// A full-screen program opens the screen, and from then on the registered
// presenter shows it on the terminal before every key wait and pause.
#include "platform/video.h"

#include <cstdio>

#include "platform/host/video_host.h"

namespace pc::host {

static VideoBios bios;
static bool powered = false;
static const VideoPresenter* presenter = nullptr;
static bool shown = false;

void video_presenter_register(const VideoPresenter* p) {
    presenter = p;
}

VideoBios& video_bios() {
    if (!powered) {
        powered = true;
        video_bios_reset(bios, false);
    }
    return bios;
}

bool video_shown() {
    return shown;
}

void video_present() {
    if (shown) presenter->present(bios);
}

int video_key(bool wait) {
    return shown ? presenter->key(wait) : -1;
}

static int vid_open(const Machine*, char* why, int n) {
    if (shown) return 0;
    if (!presenter) {
        std::snprintf(why, static_cast<size_t>(n), "this program cannot show a screen");
        return -1;
    }
    if (presenter->open(video_bios(), why, n) != 0) return -1;
    shown = true;
    return 0;
}

static VideoBios& bios_of(const Machine*) {
    return video_bios();
}

// The terminal is given back at the end, and the screen with it.
static int vid_stays(const Machine*) {
    return 0;
}

extern const VideoOps video_ops = VideoService<bios_of, vid_open, vid_stays>::ops;

}  // namespace pc::host
