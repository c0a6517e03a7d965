// Output echo: text written to standard output and, when switched on,
// copied to the printer stream and to a log file; copying a text file to
// the printer or the screen; ejecting a page.
#pragma once

// Where echoed text is copied: a record its owner (the program) keeps and
// hands to every echo.
struct EchoState {
    // 1: echoed text also goes to the printer stream.
    int echo_printer_on = 0;
    // Handle of an open file that receives a copy of echoed text, or -1 for
    // none; the owner opens and closes it.
    int echo_log = -1;
};

// Writes text, byte for byte, to standard output, then to the printer when
// e->echo_printer_on is set and to the log when e->echo_log is open.
void echo_text(const EchoState* e, const char* text);
// The same with a line end on standard output only.
void echo_line(const EchoState* e, const char* text);

// Copies a text file to the printer (destination "stdprn") with a margin of
// five blanks and a closing form feed, or to standard output (any other
// destination) as it is.  abortable: Escape stops after the current piece.
// 0 done or stopped, -1 the file cannot be opened, -2 reading failed.
int print_file(const char* name, const char* destination, int abortable);

// A form feed to the printer stream.
void printer_form_feed();
