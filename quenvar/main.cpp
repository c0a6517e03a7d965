// quenvar [QUILLPEN]: converts dates between the Mayan and the Western
// calendars, running its stored demonstration, or recording a new one.
#include "quenvar/app/converter.h"

int main(int argc, char** argv) {
    return quenvar::converter_run(argc, argv);
}
