// curdirs: the current directory of every drive, then a move to the parent
// directory of a drive chosen at random.
#include <cstring>

#include "platform/console.h"
#include "toolkit/dos/disk_bios.h"
#include "toolkit/dos/drives.h"
#include "toolkit/dos/time_of_day.h"
#include "utilities/curdirs/help.h"

// Whether a letter may be the random choice: never B, and A only with a
// diskette in it.
static bool choosable(int letter) {
    return letter != 'B' && (letter != 'A' || disk_ready(0));
}

static void print_dir_result(int r, const char* text) {
    switch (r) {
        case 0:
            pc::console_printf("%s\n", text);
            break;
        case -3:
            pc::console_puts("Disk not present in floppy disk drive.\n");
            break;
        case -2:
            pc::console_puts("Invalid drive.\n");
            break;
        case -1:
            pc::console_puts("NULL value for path.\n");
            break;
        case dir_err_too_deep:
            pc::console_puts("Current directory is deeper than a DOS path can hold.\n");
            break;
        default:
            pc::console_puts("Unknown error.\n");
    }
}

static int program_main(int argc, char** argv) {
    if (int st = program_prologue(argc, argv, curdirs_help); st >= 0) return st;
    if (int st = program_operands(argc, argv, curdirs_help); st >= 0) return st;
    int last = drive_last();
    int n = floppy_count();
    int err = 0, owner = 0;
    if (n == 1) owner = drive_map_owner('A', &err);
    pc::console_puts("Drive   Current directory\n");
    char text[68];
    for (int letter = 'A'; letter <= (last < 'A' ? 'A' : last); ++letter) {
        bool listed = letter > 'B' || n != 1;
        if (!listed) listed = err == -32 ? letter == 'A' : (err == 0 && owner == letter);
        if (!listed) continue;
        pc::console_printf("  %c     ", letter);
        print_dir_result(dir_current(letter, text), text);
    }

    // A rejected choice takes the value the clock gives a second later, so
    // the choice moves on as it would while waiting, without the wait.
    int count = last - 'A' + 1;
    bool any = false;
    for (int letter = 'A'; letter <= last && !any; ++letter) any = choosable(letter);
    if (count < 1 || !any) {
        pc::console_puts("No drive to change to: no drive after B and no diskette in A.\n");
        return 1;
    }
    uint32_t r = static_cast<uint32_t>(decade_seconds());
    int chosen = 'A' + static_cast<int>(r & 0xFF) % count;
    while (!choosable(chosen)) chosen = 'A' + static_cast<int>(++r & 0xFF) % count;

    int rc = dir_current(chosen, text);
    if (rc != 0) {
        pc::console_printf("  %c     ", chosen);
        print_dir_result(rc, text);
        return 1;
    }
    if (std::strlen(text) > 3) {
        *std::strrchr(text, '\\') = 0;
        if (std::strlen(text) == 2) std::strcat(text, "\\");
        pc::console_printf("Changing to %s\n", text);
    }
    dir_change(text, 1);
    rc = dir_current(chosen, text);
    if (rc != 0) {
        print_dir_result(rc, text);
        return 1;
    }
    pc::console_printf("Current directory is %s\n", text);
    return 0;
}

// Every way out of the program passes its machine's end.
int main(int argc, char** argv) {
    return program_end(program_main(argc, argv));
}
