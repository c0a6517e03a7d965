// Pieces of the host's video shared with its keyboard and console.
#pragma once

#include "platform/host/video_bios.h"

namespace pc::host {

// The host's video state; the first use starts the presenter.
VideoBios& video_bios();
// Shows screen memory on the terminal (when the presenter runs).
void video_present();
// From now on console output to a terminal handle goes into screen memory
// by teletype, and console keys come through the presenter.
void video_console_attach();

}  // namespace pc::host
