// The name check: a file name normalised into the module's name buffer and
// the normaliser's answer turned into the spooler's codes.
#include "toolkit/dos/path_normalize.h"
#include "toolkit/dos/path_short.h"
#include "toolkit/dos/print_spool.h"

int print_spool_name_code(int normalized) {
    switch (normalized) {
        case -1:
        case -4:
        case -6:
        case -8:
            return spool_err_path_not_found;
        case -3:
            return spool_err_access_denied;
        case -2:
            return spool_err_drive_invalid;
        case 0:
        case 2:
            return spool_err_file_not_found;
        case 3:
            return spool_err_wildcards;
        default:
            return 0;  // 1 a file, 5 a directory, and the rest the spooler judges
    }
}

int print_spool_check_file(PrintSpool& ps, char* name) {
    int r = path_normalize(name, ps.name);
    // A file typed with a host's long name is taken by the name a search
    // shows for it.
    char shown[path_size + 1];
    if (r < 0 && path_short_form(name, shown, sizeof shown) == 1)
        r = path_normalize(shown, ps.name);
    return print_spool_name_code(r);
}
