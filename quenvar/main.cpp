// quenvar [QUILLPEN]: converts dates between the Mayan and the Western
// calendars, running its stored demonstration, or recording a new one.
#include "quenvar/app/converter.h"
#include "quenvar/help.h"

static int program_main(int argc, char** argv) {
    if (int st = program_prologue(argc, argv, quenvar_help); st >= 0) return st;
    return quenvar::converter_run(argc, argv);
}

// Every way out of the program passes its machine's end.
int main(int argc, char** argv) {
    return program_end(program_main(argc, argv));
}
