// The console of a full-screen program is its screen: text written to
// standard output goes by teletype into screen memory, a line end as
// carriage return and line feed, as DOS's console output does through the
// video BIOS; console keys and line input come from the BIOS keyboard and
// echo on the screen.
#pragma once

namespace pc {

// Opens the screen of the machine in use and puts in use a copy of that
// machine whose console is the screen; its other services stay the
// machine's.  0, or -1 with the reason in why when the screen cannot be
// shown (the machine stays as it was).
int console_to_screen(char* why, int n);
// Puts the machine beneath back in use: console output goes where it went
// before (a closing note after the screen is given back).
void console_from_screen();

}  // namespace pc
