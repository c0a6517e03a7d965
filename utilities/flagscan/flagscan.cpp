// flagscan: lists the entries matching a pattern and an attribute specification,
// four to a line with their flags, and counts each flag.
#include <cstring>

#include "platform/console.h"
#include "platform/files.h"
#include "toolkit/dos/attr_filter.h"
#include "toolkit/dos/device_kind.h"
#include "toolkit/dos/file_find.h"
#include "utilities/flagscan/help.h"

static constexpr int max_entries = 100;
static constexpr int text_max = 80;    // path and attribute specification texts
static constexpr int page_cells = 92;  // 23 lines of four

static void upcase(char* s) {
    for (; *s; ++s)
        if (*s >= 'a' && *s <= 'z') *s = static_cast<char>(*s - 32);
}

static int program_main(int argc, char** argv) {
    if (int st = program_prologue(argc, argv, flagscan_help); st >= 0) return st;
    if (int st = program_operands(argc, argv, flagscan_help); st >= 0) return st;
    if (argc < 2) {
        pc::console_printf(
            "Use: FLAGSCAN file_spec [attribute_spec]\n"
            "file attributes: RHSVDA, ! = not, e.g. FLAGSCAN K*.* AS!R\n");
        return 0;
    }
    char path[text_max + 1], spec[text_max + 1];
    upcase(argv[1]);
    // No DOS path is this long: nothing can match it.
    if (std::strlen(argv[1]) > text_max) {
        pc::console_printf("\nNo files.\n");
        return 1;
    }
    std::strcpy(path, argv[1]);
    if (argc > 2) {
        upcase(argv[2]);
        // Longer than any valid attribute specification (seven characters at most).
        if (std::strlen(argv[2]) > text_max) {
            pc::console_printf("\nInvalid file attribute specification.\n");
            return 2;
        }
        std::strcpy(spec, argv[2]);
    } else {
        std::strcpy(spec, "!HSV");
    }

    int n = file_list_matches(path, spec, nullptr);
    if (n == -1) {
        pc::console_printf("\nInvalid file attribute specification.\n");
        return 2;
    }
    // A directory that cannot be listed or searched matches nothing, and
    // says why.
    FileSearch probe;
    if (n == 0 && file_find_first(&probe, path, search_all) == -pc::dos_err_access_denied) {
        pc::console_printf("\nAccess denied.\n");
        return 1;
    }
    if (n == 0) {
        pc::console_printf("\nNo files.\n");
        return 1;
    }
    if (n > max_entries) {
        pc::console_printf("\nMore than %d files.\n", max_entries);
        return 3;
    }
    pc::console_printf("\nFiles %s with attributes %s: %d\n", path, spec[0] ? spec : "\"\"", n);

    FileEntry table[max_entries];
    // The directory may have changed since the count: never more than the table.
    int stored = file_list_matches_up_to(path, spec, table, max_entries);
    if (stored < n) n = stored;
    if (n > max_entries) n = max_entries;

    int counts[6] = {};
    int rows = (n + 3) / 4;
    int cells = 4 * rows;
    bool console = stdout_kind() == stream_console;
    for (int i = 0; i < cells; ++i) {
        if (i > 0 && i % page_cells == 0 && console) {
            pc::console_printf("--More--");
            if (pc::console_key_no_echo() == 0)
                pc::console_key_no_echo();  // an extended key's scan code
            pc::console_printf("\b\b\b\b\b\b\b\b");
        }
        int k = i / 4 + (i % 4) * rows;
        if (k < n) {
            char flags[7];
            for (int a = 0; a < 6; ++a) {
                bool has = (table[k].attr >> a) & 1;
                flags[a] = has ? attr_letters[a] : '.';
                counts[a] += has;
            }
            flags[6] = 0;
            pc::console_printf("%12s %s%c", table[k].name, flags, (i + 1) % 4 == 0 ? '\n' : ' ');
        } else {
            pc::console_printf("\n");
        }
    }
    for (int a = 0; a < 6; ++a) pc::console_printf(" %c=%d  ", attr_letters[a], counts[a]);
    pc::console_printf("\n");
    return 0;
}

// Every way out of the program passes its machine's end.
int main(int argc, char** argv) {
    return program_end(program_main(argc, argv));
}
