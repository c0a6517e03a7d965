// rowtally: the blank, non-blank and total lines of a text file.
#include <cstdint>

#include "platform/console.h"
#include "toolkit/dos/text_file_tally.h"
#include "utilities/rowtally/help.h"

static const char* count_error_text(int16_t code) {
    switch (code) {
        case -2:
            return "File not found.\n";
        case -3:
            return "Error opening file.\n";
        case -4:
            return "Error reading file.\n";
        case -5:
            return "File is empty.\n";
        case -6:
            return "Number of lines exceeds 65,565.\n";
        case -7:
            return "Less than 256 bytes free in near heap.\n";
        default:
            return "Unknown error.\n";
    }
}

static int program_main(int argc, char** argv) {
    if (int st = program_prologue(argc, argv, rowtally_help); st >= 0) return st;
    if (int st = program_operands(argc, argv, rowtally_help); st >= 0) return st;
    if (argc < 2) {
        pc::console_puts("Use: ROWTALLY filename\n");
        return 1;
    }
    // The kind and both counts come from one read of the file; the messages
    // are those of a check followed by two counts.
    TextTally t;
    text_file_tally(argv[1], &t);
    if (t.kind != 2) {
        if (t.kind == -2)
            pc::console_puts("File not found.\n");
        else if (t.kind == -1 || t.kind == -3 || t.kind == -4)
            pc::console_puts("Error with this file.\n");
        else
            pc::console_puts("This is not a text file.\n");
        return 1;
    }
    if (t.non_blank_error) {
        pc::console_puts(count_error_text(t.non_blank_error));
        return 1;
    }
    pc::console_printf("Non-blank lines in file =%5u\n", t.non_blank);
    if (t.all_error) {
        pc::console_puts(count_error_text(t.all_error));
        return 1;
    }
    pc::console_printf("Blank lines in file =    %5u\n", static_cast<unsigned>(t.all - t.non_blank));
    pc::console_printf("Total lines in file =    %5u\n", t.all);
    return 0;
}

// Every way out of the program passes its machine's end.
int main(int argc, char** argv) {
    return program_end(program_main(argc, argv));
}
