// The simulated machine's screen and keyboard, as tests set and read them.
// Description keys: video.mono = 0|1 (a monochrome adapter: mode 7, segment
// B000h, equipment word bits 4-5 = 11b); video.mode = n; video.dump = path
// (at exit the active page goes to that file: screen_text, a blank line,
// screen_attrs);
// keyboard.keys = text in the notation of keyboard_feed_keys;
// keyboard.wait_ms = virtual milliseconds each key wait takes (default 100);
// keyboard.screens = path (at each key wait the active page, its attributes
// and the cursor are appended to that file, each wait ended by a line "--");
// keyboard.at_waits = 1 (the queued keys are typed one at a time, each when
// the program waits for a key: a peek finds none before).
#pragma once

#include <string>

#include "platform/video_bios.h"

namespace pc::sim {

// The whole video state: screen memory, mode, pages, cursors, equipment.
VideoBios& video();
// Power-on state of a colour or a monochrome adapter.
void video_set_mono(bool mono);
// Bells rung by teletype output since reset.
int video_bells();

// A page as text: 25 lines of 80 characters, each ended by '\n'; bytes as
// they are in memory except 0, shown as a blank.  page -1 is the active page.
std::string screen_text(int page = -1);
std::string screen_text(const Machine* m, int page);
// One row of it, without the line end.
std::string screen_row(int row, int page = -1);
// The attributes of a page: 25 lines of 80 two-digit hex numbers.
std::string screen_attrs(int page = -1);
std::string screen_attrs(const Machine* m, int page);
// The attribute of one cell.
int screen_attr(int row, int col, int page = -1);

// Keys to be typed, in order.
void keyboard_feed(int code);
// Text where each character is the key a US keyboard types for it, and
// <Name> one key: <Enter> <Esc> <BS> <Tab> <F1>..<F10> <Up> <Down> <Left>
// <Right> <Home> <End> <PgUp> <PgDn> <Ins> <Del> <Alt-X>, or <hhhh>, a key
// code in hex.  A '<' that starts no such name is the character.  Answers
// 0, or -1 (nothing fed) for a character no key types.
int keyboard_feed_keys(const char* text);
int keyboard_pending();
// Key waits since reset (reads that found a key or none).
int keyboard_waits();
void keyboard_set_shift(int state);

}  // namespace pc::sim
