// queuectl: shows and manages the print spooler's queue, installing the
// spooler when asked.  Files named on the command line are submitted first;
// then a one-key menu loops over the queue.
#include "platform/console.h"
#include "platform/spool.h"
#include "toolkit/dos/console_line.h"
#include "toolkit/dos/print_spool.h"
#include "toolkit/text/text_ops.h"
#include "utilities/queuectl/help.h"

struct CodeText {
    int code;
    const char* text;
};

static const CodeText code_texts[] = {
    {-1, "Function invalid"},
    {-2, "File not found"},
    {-3, "Path not found"},
    {-4, "Too many open files"},
    {-5, "Access denied"},
    {-8, "Print queue full"},
    {-9, "Spooler busy"},
    {-12, "Name too long"},
    {-15, "Drive invalid"},
    {-20, "Wildcards"},
    {-39, "Disk full"},  // no room for the spooler's copy of the file
    {-32, "Spooler not found"},
    {-37, "Environment too big"},
    {-38, "Spooler not executable"},
    {-42, "Insufficient memory"},
};

static void report(int code, const char* action) {
    for (const CodeText& c : code_texts) {
        if (c.code == code) {
            pc::console_printf("%s error when %s.\n", c.text, action);
            return;
        }
    }
    pc::console_printf("%d error when %s.\n", code, action);
}

// A key without echo, folded to upper case the DOS way (above 'Z' down by
// 32).  An extended key arrives as 0 and its scan code; both are passed
// over, so that the scan code of an arrow is never taken for a letter.
// Every other code is a key of its own (E0h is the character alpha, not a
// prefix), so it never swallows the key after it.  -1 when no key can come
// any more.
static int key_upper() {
    for (;;) {
        int c = pc::console_key_no_echo();
        if (c < 0) return -1;
        if (c == 0) {
            if (pc::console_key_no_echo() < 0) return -1;
            continue;
        }
        return c > 'Z' ? c - 32 : c;
    }
}

// Waits for one of the keys of `set` and echoes it; -1 at the end of input.
static int key_from(const char* set) {
    for (;;) {
        int c = key_upper();
        if (c < 0) return -1;
        for (const char* p = set; *p; ++p) {
            if (*p == c) {
                pc::console_printf("%c\n", c);
                return c;
            }
        }
    }
}

static int start(PrintSpool& ps) {
    int r = print_spool_status(ps);
    switch (r) {
        case 0:
            pc::console_puts("Print spooler is installed.\n");
            return 1;
        case spool_err_may_install: {
            pc::console_puts("Print spooler is not installed.\n");
            pc::console_puts("Install print spooler? (Y/N) ");
            if (key_from("YN") != 'Y') return 0;
            int kind = 0;
            r = print_spool_install(&kind);
            if (r != 0) {
                report(r, "installing print spooler");
                return 0;
            }
            // PRINT ran; whether it stayed is the spooler's to say.  When it
            // did not, PRINT has told why on the error output.
            r = print_spool_status(ps);
            if (r != 0) {
                pc::console_printf("PRINT.%s did not install the print spooler.\n",
                                   kind ? "EXE" : "COM");
                return r;
            }
            pc::console_printf("PRINT.%s installed.\n", kind ? "EXE" : "COM");
            return 1;
        }
        case spool_err_may_not_install:
            pc::console_puts("Print spooler cannot be installed.\n");
            return r;
        case spool_err_dos_too_old:
            pc::console_puts("DOS version earlier than 3.0.\n");
            return r;
        default:
            pc::console_printf("print_spool_status() returns error %d.\n", r);
            return r;
    }
}

// What the spooler says of the queue beyond its files: why it does not
// move, and once, that it was rebuilt after its index was lost.
static void show_state(PrintSpool& ps, int n) {
    char why[256];
    int st = print_spool_fault(ps, why, sizeof why);
    if (st <= 0) return;
    if (st & pc::spool_state_rebuilt)
        pc::console_puts("The queue's index could not be read; the files were queued again\n"
                         "from the spooler's copies, in order (see the spooler's log).\n");
    if (n == 0) return;
    if (st & pc::spool_state_failed)
        pc::console_printf("Print queue on hold: the printer failed: %s\n"
                           "E prints the first file again.\n",
                           why);
    else if (st & pc::spool_state_waiting)
        pc::console_printf("Print queue waiting: %s\n", why);
}

static const char menu_text[] =
    "\nS Submit a file    C Cancel a file (wildcards OK)   A Cancel all files\n"
    "H Hold the queue   E End the hold   R Redisplay queue   Q Quit   --> ";

// Reads a file name and hands it to op; an empty line does nothing.
static bool name_action(PrintSpool& ps, int (*op)(PrintSpool&, char*), const char* action) {
    char line[76 + 3];
    pc::console_puts("File: ");
    console_read_line(line, 76);
    pc::console_puts("\n");
    text_trim(line);
    if (!*line) return false;
    int r = op(ps, line);
    if (r != 0) report(r, action);
    return true;
}

static int program_main(int argc, char** argv) {
    if (int st = program_prologue(argc, argv, queuectl_help); st >= 0) return st;
    if (int st = program_operands(argc, argv, queuectl_help); st >= 0) return st;
    PrintSpool ps;
    int r = start(ps);
    if (r != 1) return r;
    for (int i = 1; i < argc; ++i) print_spool_submit(ps, argv[i]);

    bool hold = false;
    const char* list[print_spool_list_max];
    for (;;) {
        int n = print_spool_queue(ps, nullptr);
        if (n < 0) {
            report(n, "holding the queue");
            return n;
        }
        pc::console_printf("\n%d file%s in print queue:\n", n, n == 1 ? "" : "s");
        if (n > 0) {
            n = print_spool_queue(ps, list);
            if (n < 0) {
                report(n, "holding the queue");
                return n;
            }
            for (int i = 0; i < n && i < print_spool_list_max; ++i)
                pc::console_printf("%s\n", list[i]);
            if (hold) pc::console_puts("Print queue on hold.\n");
        }
        show_state(ps, n);
        if (!hold) print_spool_release(ps);
        pc::console_puts(menu_text);
        switch (key_from("SCAHERQ")) {
            case 'S':
                if (name_action(ps, print_spool_submit, "submitting file")) hold = false;
                break;
            case 'C':
                if (name_action(ps, print_spool_cancel, "cancelling file")) hold = false;
                break;
            case 'A':
                r = print_spool_cancel_all(ps);
                if (r != 0) report(r, "cancelling all files");
                hold = false;
                break;
            case 'H':
                hold = true;
                break;
            case 'E':
                hold = false;
                r = print_spool_retry(ps);
                if (r != 0) report(r, "ending the hold");
                break;
            case 'R':
                break;
            default:
                return 0;  // Q, or the end of input: a hold stays in force
        }
    }
}

// Every way out of the program passes its machine's end.
int main(int argc, char** argv) {
    return program_end(program_main(argc, argv));
}
