// The drive parameter block, always in the DOS 4 layout.
#include "platform/drives.h"
#include "toolkit/dos/drive_letter.h"
#include "toolkit/dos/drives.h"

static uint16_t word_at(const unsigned char* b) {
    return static_cast<uint16_t>(b[0] | b[1] << 8);
}

int drive_params(int letter, DriveParams* params) {
    int number = letter == 0 ? 0 : drive_letter_fold(letter) - 'A' + 1;
    if (number < 0 || number > 26) return -1;
    unsigned char raw[pc::dpb_bytes_dos4] = {};
    if (pc::drive_params(number, raw) == 0xFF) return -1;
    if (!params) return 0;
    unsigned char b[pc::dpb_bytes_dos4];
    if (dos_major(os_version()) <= 3) {
        // A one-byte sectors-per-FAT: the seven bytes after it move up one.
        for (int i = 0; i < 16; ++i) b[i] = raw[i];
        b[16] = 0;
        for (int i = 16; i < 23; ++i) b[i + 1] = raw[i];
    } else {
        for (int i = 0; i < pc::dpb_bytes_dos4; ++i) b[i] = raw[i];
    }
    params->drive = b[0];
    params->unit = b[1];
    params->bytes_per_sector = word_at(b + 2);
    params->sectors_per_cluster = static_cast<uint8_t>(b[4] + 1);
    params->shift = b[5];
    params->reserved_sectors = word_at(b + 6);
    params->fat_count = b[8];
    params->root_entries = word_at(b + 9);
    params->first_data_sector = word_at(b + 11);
    params->clusters = static_cast<uint16_t>(word_at(b + 13) - 1);
    params->sectors_per_fat = word_at(b + 15);
    params->first_root_sector = word_at(b + 17);
    params->driver = static_cast<uint32_t>(word_at(b + 21)) << 16 | word_at(b + 19);
    params->media = b[23];
    return 0;
}
