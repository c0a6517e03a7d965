// selfsave: two values kept inside the program's own executable file.
#include <cstdint>

#include "platform/console.h"
#include "platform/files.h"
#include "save_area.h"
#include "toolkit/dos/console_line.h"
#include "toolkit/dos/save_struct.h"
#include "toolkit/text/decimal_read.h"
#include "toolkit/text/text_ops.h"
#include "utilities/selfsave/help.h"

static constexpr uint16_t work_size = 4000;

static const char* save_text(int r) {
    switch (r) {
        case 0:
            return "\nValues saved for next run.\n";
        case -1:
            return "save_size <= len_id_string.\n";
        case -2:
            return "buff_size < 8*save_size.\n";
        case -3:
            return "Cannot find .EXE file.\n";
        case -4:
            return "Error when reading .EXE file.\n";
        case -5:
            return "Cannot locate save structure in .EXE file.\n";
        case -6:
            return "File is not an .EXE file.\n";
        case -7:
            return "Cannot write save structure to .EXE file.\n";
        default:
            return "Unknown error.\n";
    }
}

static int program_main(int argc, char** argv) {
    if (int st = program_prologue(argc, argv, selfsave_help); st >= 0) return st;
    if (int st = program_operands(argc, argv, selfsave_help); st >= 0) return st;
    SaveValues& v = *save_values;
    char work[work_size];  // the input line, then the work buffer of the save
    // At most the 20 characters of x, even from a file whose copy lost its
    // terminator.
    pc::console_printf("The current values are: %.20s, %d\n", v.x, v.y);

    pc::console_puts("Enter new string value for x: ");
    console_read_line(work, 20);  // the work buffer has the 3 bytes more it needs
    text_copy(v.x, work);
    if (!*text_trim(v.x)) return 0;

    // A number beyond y's 16 bits is asked for again, never stored held.
    do {
        pc::console_puts("\nEnter new integer value for y: ");
        console_read_line(work, 5);
        if (!*text_trim(work)) return 0;
    } while (!decimal_arg(work, INT16_MIN, INT16_MAX));
    v.y = decimal_read16(work);

    // The kernel knows the executable even when the command line does not
    // name it with its directory.
    char path[4096];
    const char* exe = pc::own_exe_path(path, sizeof path) == 0 ? path : argv[0];
    int r = save_struct_to_exe(exe, &v, sizeof v, v.id, work, work_size);
    pc::console_puts(save_text(r));
    return r == 0 ? 0 : 1;
}

// Every way out of the program passes its machine's end.
int main(int argc, char** argv) {
    return program_end(program_main(argc, argv));
}
