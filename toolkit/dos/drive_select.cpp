// The current drive, selecting a drive, and which letters are drives.
#include "platform/drives.h"
#include "toolkit/dos/disk_bios.h"
#include "toolkit/dos/drive_letter.h"
#include "toolkit/dos/drives.h"

int drive_current() {
    return 'A' + pc::drive_current();
}

int drive_select(int letter) {
    letter = drive_letter_fold(letter);
    if (letter == drive_current()) return 0;
    pc::drive_select(letter - 'A');
    return drive_current() == letter ? 0 : -1;
}

// The probe starts behind the letters DOS keeps for diskette drives: A and
// B are diskette letters even when no unit or one unit is installed, so the
// first hard disk is C.  No diskette is read on the way.
int drive_last() {
    int n = floppy_count();
    int letter = 'A' + (n > 2 ? n : 2);
    while (letter <= 'Z' && drive_params(letter, nullptr) == 0) ++letter;
    return letter - 1;
}

int drive_valid(int letter) {
    letter = drive_letter_fold(letter);
    return letter >= 'A' && letter <= drive_last() ? 1 : 0;
}
