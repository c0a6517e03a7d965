// pathpart: asks for paths, splits each into its parts, shows the
// normalised path and whether it exists, and joins the parts again.
#include "platform/console.h"
#include "toolkit/dos/console_line.h"
#include "toolkit/dos/path_normalize.h"
#include "toolkit/dos/path_status.h"
#include "toolkit/text/text_ops.h"
#include "utilities/pathpart/help.h"

// Turns the negative results of path_split into messages; a code without a case of its own falls
// through to the unknown error.
static const char* error_text(int code) {
    switch (code) {
        case -12:
            return "Base is of zero length.\n";
        case -11:
            return "Base exceeds 8 characters.\n";
        case -10:
            return "Extension exceeds 3 characters.\n";
        case -9:
            return "Name exceeds 12 characters.\n";
        case -8:
            return "Normalized path is too long.\n";
        case -6:
            return "Path is too long.\n";
        case -4:
            return "Path is NULL or empty.\n";
        case -3:
            return "Disk not present in drive specified in path.\n";
        case -2:
            return "Invalid drive in path.\n";
        case -1:
            return "Invalid path.\n";
        default:
            return "Unknown error.\n";
    }
}

// An empty string stands for a part the path does not have.
static void show_part(const char* label, const char* part) {
    pc::console_printf("%s", label);
    if (*part)
        pc::console_printf("= %s\n", part);
    else
        pc::console_printf("not specified.\n");
}

static int program_main(int argc, char** argv) {
    if (int st = program_prologue(argc, argv, pathpart_help); st >= 0) return st;
    if (int st = program_operands(argc, argv, pathpart_help); st >= 0) return st;
    // The line is read into at most 76 characters and later receives the
    // remade path, which may be as long as any normalised path.
    char line[path_size + 4];
    char drive[path_size], dir[path_size], name[path_size], ext[path_size], norm[path_size];
    for (;;) {
        pc::console_printf("\nEnter path to be split into its components:\n");
        console_read_line(line, 76);
        text_trim(line);
        if (!line[0]) return 0;
        pc::console_printf("\n");
        int r = path_split(line, drive, dir, name, ext);
        if (r < 0) {
            pc::console_printf("%s", error_text(r));
            continue;
        }
        int st = path_normalize(line, norm);
        pc::console_printf("Normalized path:\n%s\n", norm);
        show_part("Drive ", drive);
        show_part("Directory ", dir);
        show_part("Filename ", name);
        show_part("Extension ", ext);
        pc::console_printf("Path or file %s.\n",
                           st >= 0 && (st & path_exists) ? "exists" : "does not exist");
        r = path_make(line, drive, dir, name);
        if (r < 0)
            pc::console_printf("Error %d when remaking path.\n", r);
        else
            pc::console_printf("Path remade:\n%s\n", line);
    }
}

// Every way out of the program passes its machine's end.
int main(int argc, char** argv) {
    return program_end(program_main(argc, argv));
}
