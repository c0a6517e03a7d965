// biosdrv: the diskette and hard disk drives the BIOS knows, with their
// type and geometry.
#include "platform/console.h"
#include "toolkit/dos/disk_bios.h"
#include "utilities/biosdrv/help.h"

// Prints how many floppy and hard drives were found, then a description of each one. program_main
// takes both counts first and passes describe the BIOS drive number, and describe turns the code
// from disk_geometry into words. Negative codes print a message and return early, so the geometry
// line appears only for the other codes, unknown types included.
static void describe(int drive) {
    int sectors = 0, cylinders = 0, heads = 0;
    int type = disk_geometry(drive, &sectors, &cylinders, &heads);
    switch (type) {
        case -1:
            pc::console_puts("Invalid drive number.\n");
            return;
        case -2:
            pc::console_puts("Function not supported by BIOS.\n");
            return;
        case -3:
            pc::console_puts("BIOS reports an error.\n");
            return;
        case 0:
            pc::console_puts("Fixed");
            break;
        case 1:
            pc::console_puts("360KB 5.25\" floppy");
            break;
        case 2:
            pc::console_puts("1.2MB 5.25\" floppy");
            break;
        case 3:
            pc::console_puts("720KB 3.5\" floppy");
            break;
        case 4:
            pc::console_puts("1.44MB 3.5\" floppy");
            break;
        default:
            pc::console_puts("Unidentified ");
    }
    pc::console_printf(" disk drive with\n%d sectors per track, %d tracks and %d heads.\n", sectors,
                       cylinders, heads);
}

static int program_main(int argc, char** argv) {
    // A status of 0 or more ends the program with that exit code; a negative one means carry on.
    if (int st = program_prologue(argc, argv, biosdrv_help); st >= 0) return st;
    if (int st = program_operands(argc, argv, biosdrv_help); st >= 0) return st;
    int f = floppy_count();
    int h = hard_disk_count();
    pc::console_printf("\nNumber of floppy drives = %d", f);
    for (int i = 0; i < f; ++i) {
        pc::console_printf("\nFloppy drive #%d: ", i);
        describe(i);
    }
    pc::console_printf("\nNumber of hard drives = %d", h);
    for (int i = 0; i < h; ++i) {
        pc::console_printf("\nHard drive #%d: ", i);
        // BIOS drive numbers for hard disks start at 80h, so the drive listed as #1 is queried as
        // 0x81.
        describe(0x80 + i);
    }
    return 0;
}

// Every way out of the program passes its machine's end.
int main(int argc, char** argv) {
    return program_end(program_main(argc, argv));
}
