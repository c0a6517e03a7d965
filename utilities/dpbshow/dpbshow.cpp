// dpbshow: the DOS drive parameter block of every drive.
#include "platform/console.h"
#include "toolkit/dos/device_kind.h"
#include "toolkit/dos/disk_bios.h"
#include "toolkit/dos/drives.h"
#include "utilities/dpbshow/help.h"

// Walks the drive letters upward from A and prints the parameter block of each drive that answers.
// The diskette letters are first tested for a disk, and an empty one is reported and passed over.
// For the rest, drive_params fills a fresh DriveParams that is printed field by field. When output
// goes to the console, the loop waits for a key before the next letter.
static int program_main(int argc, char** argv) {
    if (int st = program_prologue(argc, argv, dpbshow_help); st >= 0) return st;
    if (int st = program_operands(argc, argv, dpbshow_help); st >= 0) return st;
    for (int letter = 'A'; letter <= 'Z'; ++letter) {
        // B is tested as the second unit even when one unit answers to both.
        if ((letter == 'A' || letter == 'B') && !disk_ready(letter - 'A')) {
            pc::console_printf("\nDisk not present in drive %c.\n", letter);
            continue;
        }
        DriveParams p;
        // The first letter without a block ends the listing with status 0: if C answers and D
        // fails, E is not asked.
        if (drive_params(letter, &p) != 0) return 0;
        pc::console_printf("\nDrive parameter block for disk in drive %c:\n", letter);
        pc::console_printf("Drive number = %d\n", p.drive);
        pc::console_printf("Device driver unit number =  %d\n", p.unit);
        pc::console_printf("Bytes per sector = %u\n", p.bytes_per_sector);
        pc::console_printf("Sectors per cluster = %d\n", p.sectors_per_cluster);
        pc::console_printf("Shift factor = %d\n", p.shift);
        pc::console_printf("Number of reserved boot sectors = %u\n", p.reserved_sectors);
        pc::console_printf("Number of FATs = %d\n", p.fat_count);
        pc::console_printf("Number of root directory entries = %u\n", p.root_entries);
        pc::console_printf("Offset to first data sector = %u\n", p.first_data_sector);
        pc::console_printf("Number of clusters = %u\n", p.clusters);
        pc::console_printf("Sectors per FAT = %u\n", p.sectors_per_fat);
        pc::console_printf("Offset to first root directory sector = %u\n", p.first_root_sector);
        // The driver address is one 32-bit value with the segment in the high half and the offset
        // in the low half: 0x00701234 prints as 0070:1234.
        pc::console_printf("Device driver address = %04X:%04X\n", p.driver >> 16,
                           p.driver & 0xFFFF);
        pc::console_printf("Media descriptor byte = %02X\n", p.media);
        if (stdout_kind() == stream_console) {
            pc::console_puts("Press a key ... \n");
            // An extended key arrives as 0 followed by a second code; left unread, that code would
            // answer the next drive's wait.
            if (pc::console_key_no_echo() == 0) pc::console_key_no_echo();  // extended key
        }
    }
    return 0;
}

// Every way out of the program passes its machine's end.
int main(int argc, char** argv) {
    return program_end(program_main(argc, argv));
}
