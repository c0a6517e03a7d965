// rowtally: the blank, non-blank and total lines of a text file.
#include <cstdint>

#include "platform/console.h"
#include "toolkit/dos/count_lines.h"
#include "toolkit/dos/text_file.h"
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

int main(int argc, char** argv) {
    if (int st = program_start(argc, argv, rowtally_help); st >= 0) return st;
    if (argc < 2) {
        pc::console_puts("Use: ROWTALLY filename\n");
        return 1;
    }
    const char* name = argv[1];
    int kind = text_file_kind(name);
    if (kind != 2) {
        if (kind == -2)
            pc::console_puts("File not found.\n");
        else if (kind == -1 || kind == -3 || kind == -4)
            pc::console_puts("Error with this file.\n");
        else
            pc::console_puts("This is not a text file.\n");
        return 1;
    }
    int16_t err = 0;
    uint16_t non_blank = count_lines(name, 1, &err);
    if (err) {
        pc::console_puts(count_error_text(err));
        return 1;
    }
    pc::console_printf("Non-blank lines in file =%5u\n", non_blank);
    uint16_t total = count_lines(name, 0, &err);
    if (err) {
        pc::console_puts(count_error_text(err));
        return 1;
    }
    pc::console_printf("Blank lines in file =    %5u\n", static_cast<unsigned>(total - non_blank));
    pc::console_printf("Total lines in file =    %5u\n", total);
    return 0;
}
