// Installing the spooler: PRINT is run once; whether it stayed resident is
// for the next status query to tell.
#include "platform/spool.h"
#include "toolkit/dos/print_spool.h"

int print_spool_install(int* kind) {
    int k = 1;
    int e = pc::spool_program_run("PRINT.EXE");
    if (e == 2) {  // not found: the older DOS ships PRINT.COM
        k = 0;
        e = pc::spool_program_run("PRINT.COM");
    }
    if (kind) *kind = k;
    return e == 0 ? 0 : spool_err_start_base - e;
}
