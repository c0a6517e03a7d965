// One line typed at the console, with DOS's line editing.
#pragma once

// Reads a line of at most n characters (Enter ends it and is not stored; the
// cursor is left at the start of the line) and leaves it zero-terminated at
// the start of buffer, which must hold n + 3 bytes.  The end of input reads
// as an empty line.  Returns buffer.
char* console_read_line(char* buffer, int n);
