// DOS's version, and the services that depend on it: the logical drive map
// (DOS 3.20 on) and the removable-media test (DOS 3.0 on).
#include "platform/drives.h"
#include "toolkit/dos/drive_letter.h"
#include "toolkit/dos/drives.h"

int os_version() {
    return pc::os_version();
}

static int version_number() {
    int v = os_version();
    return dos_major(v) * 100 + dos_minor(v);
}

int drive_map_owner(int letter, int* error) {
    int ignored;
    if (!error) error = &ignored;
    *error = 0;
    if (version_number() < 320) {
        *error = -32;
        return 0xFF;
    }
    int r = pc::drive_map_owner(drive_letter_fold(letter) - 'A' + 1);
    if (r < 0) {
        *error = r;
        return 0xFF;
    }
    return r == 0 ? 0 : 'A' + r - 1;
}

int drive_removable(int letter, int* error) {
    int ignored;
    if (!error) error = &ignored;
    *error = 0;
    if (version_number() < 300) {
        *error = -30;
        return 0;
    }
    int r = pc::drive_removable(drive_letter_fold(letter) - 'A' + 1);
    if (r < 0) {
        *error = r;
        return 0;
    }
    return r == 0 ? 1 : 0;
}
