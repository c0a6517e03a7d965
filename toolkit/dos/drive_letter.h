// Drive letters as the drive operations take them.
#pragma once

// A lower-case letter folded to upper case; anything else unchanged.
inline int drive_letter_fold(int letter) {
    return letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter;
}
