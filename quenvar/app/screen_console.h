// Standard output of the converter is its screen: text written there goes
// by teletype into screen memory, a line end as carriage return and line
// feed, as DOS's text-mode output does.
#pragma once

namespace quenvar {

// Puts a copy of the machine in use whose console writes handle 1 onto the
// screen; the other services stay those of the machine.
void console_to_screen();

}  // namespace quenvar
