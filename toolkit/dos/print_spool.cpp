// The spooler's calls, each behind the ready check.
#include "toolkit/dos/print_spool.h"

#include "platform/spool.h"
#include "toolkit/dos/drives.h"

int print_spool_status(PrintSpool& ps) {
    if ((os_version() & 0xFF) < 3) {
        ps.installed = 0;
        return spool_err_dos_too_old;
    }
    int al = pc::spool_install_check();
    int answer = al == pc::spool_installed         ? 0
                 : al == pc::spool_may_install     ? spool_err_may_install
                 : al == pc::spool_may_not_install ? spool_err_may_not_install
                                                   : al;
    ps.installed = answer == 0 ? 1 : 0;
    return answer;
}

// Every queue operation starts here, so a spooler installed meanwhile is noticed.
static int ready(PrintSpool& ps) {
    if (ps.installed == 1) return 0;
    return print_spool_status(ps);
}

// A spooler found installed earlier that has gone since is asked again,
// so the caller hears that it is not installed.
static int answer(PrintSpool& ps, int r) {
    if (r != pc::spool_gone) return r;
    ps.installed = 0;
    r = print_spool_status(ps);
    return r == 0 ? spool_err_busy : r;
}

int print_spool_submit(PrintSpool& ps, char* name) {
    if (int r = ready(ps)) return r;
    if (int r = print_spool_check_file(ps, name)) return r;
    pc::SpoolPacket packet{0, ps.name};
    return answer(ps, pc::spool_submit(&packet));
}

int print_spool_cancel(PrintSpool& ps, char* name) {
    if (int r = ready(ps)) return r;
    int r = print_spool_check_file(ps, name);
    if (r != 0 && r != spool_err_wildcards) return r;
    return answer(ps, pc::spool_cancel(ps.name));
}

int print_spool_cancel_all(PrintSpool& ps) {
    if (int r = ready(ps)) return r;
    return answer(ps, pc::spool_cancel_all());
}

int print_spool_queue(PrintSpool& ps, const char** list) {
    if (int r = ready(ps)) return r;
    const char* q = nullptr;
    int r = pc::spool_queue(&q);
    if (r < 0) return answer(ps, r);
    int n = 0;
    for (const char* e = q; e && *e; e += pc::spool_entry_size, ++n)
        if (list && n < print_spool_list_max) list[n] = e;
    return n;
}

int print_spool_release(PrintSpool& ps) {
    if (int r = ready(ps)) return r;
    return answer(ps, pc::spool_release());
}

int print_spool_fault(PrintSpool& ps, char* text, int n) {
    if (n > 0) text[0] = 0;
    if (int r = ready(ps)) return r;
    return answer(ps, pc::spool_fault(text, n));
}

int print_spool_retry(PrintSpool& ps) {
    if (int r = ready(ps)) return r;
    return answer(ps, pc::spool_retry());
}
