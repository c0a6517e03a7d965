// Installing the spooler: PRINT is run once; whether it stayed resident is
// for the next status query to tell.
#include "platform/spool.h"
#include "toolkit/dos/print_spool.h"

int print_spool_install(int* kind) {
    int k = 1;
    int e = pc::spool_install("PRINT.EXE");
    if (e == -pc::start_err_not_found) {  // not found: the older DOS ships PRINT.COM
        k = 0;
        e = pc::spool_install("PRINT.COM");
    }
    if (kind) *kind = k;
    return e == 0 ? 0 : spool_err_start_base + e;
}
