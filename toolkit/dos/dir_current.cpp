// Each drive's current directory, and changing directory.
#include <cstring>

#include "platform/drives.h"
#include "platform/files.h"
#include "toolkit/dos/disk_bios.h"
#include "toolkit/dos/drive_letter.h"
#include "toolkit/dos/drives.h"

int dir_current(int letter, char* out) {
    if (!out) return -1;
    if (letter == 0) {
        letter = drive_current();
    } else {
        letter = drive_letter_fold(letter);
        if (!drive_valid(letter)) return -2;
    }
    out[0] = static_cast<char>(letter);
    out[1] = ':';
    out[2] = '\\';
    out[3] = 0;
    if ((letter == 'A' || letter == 'B') && !floppy_disk_present(letter)) return -3;
    char dir[64];
    int r = pc::dir_current(letter - 'A' + 1, dir);
    // The machine answers "path not found" for a directory it cannot name
    // in 63 characters.
    if (r == -pc::dos_err_path_not_found) return dir_err_too_deep;
    if (r != 0) return -2;
    dir[63] = 0;
    std::memcpy(out + 3, dir, std::strlen(dir) + 1);
    return 0;
}

int dir_change(const char* path, int also_drive) {
    if (!path || pc::dir_change(path) != 0) return -1;
    if (path[0] && path[1] == ':' && also_drive &&
        drive_letter_fold(static_cast<unsigned char>(path[0])) != drive_current())
        drive_select(static_cast<unsigned char>(path[0]));
    return 0;
}
