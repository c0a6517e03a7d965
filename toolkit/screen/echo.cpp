// The echo switches and the echo operations.  A failing printer or log
// never stops the screen output: their results are not looked at.
#include "toolkit/screen/echo.h"

#include <cstring>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/printer.h"

static void echo_copies(const EchoState* e, const char* text, int n) {
    if (e->echo_printer_on) {
        pc::printer_write(text, n);
        pc::printer_flush();
    }
    if (e->echo_log >= 0) pc::file_write(e->echo_log, text, n);
}

void echo_text(const EchoState* e, const char* text) {
    int n = static_cast<int>(std::strlen(text));
    pc::console_write(pc::handle_stdout, text, n);
    echo_copies(e, text, n);
}

void echo_line(const EchoState* e, const char* text) {
    int n = static_cast<int>(std::strlen(text));
    pc::console_write(pc::handle_stdout, text, n);
    pc::console_write(pc::handle_stdout, "\n", 1);
    echo_copies(e, text, n);
}

void printer_form_feed() {
    pc::printer_write("\f", 1);
    pc::printer_flush();
}
