// The print spooler interface: installation check and install, submit,
// cancel, cancel all, reading the queue (which holds it) and release, over
// the spooler's multiplex calls.  Every name is normalised and checked
// before the spooler sees it, so the spooler always gets an absolute path.
#pragma once

// Result codes, all negative; 0 is success.  The spooler's own DOS errors
// arrive negated (-1 .. -15).
inline constexpr int spool_err_function = -1;
inline constexpr int spool_err_file_not_found = -2;
inline constexpr int spool_err_path_not_found = -3;
inline constexpr int spool_err_too_many_open = -4;
inline constexpr int spool_err_access_denied = -5;
inline constexpr int spool_err_queue_full = -8;
inline constexpr int spool_err_busy = -9;
inline constexpr int spool_err_name_too_long = -12;
inline constexpr int spool_err_drive_invalid = -15;
inline constexpr int spool_err_wildcards = -20;
inline constexpr int spool_err_may_install = -21;
inline constexpr int spool_err_may_not_install = -22;
inline constexpr int spool_err_dos_too_old = -23;
// Running PRINT failed with program-start error e: -30 - e.
inline constexpr int spool_err_start_base = -30;

// Names the queue call lists at most.
inline constexpr int print_spool_list_max = 32;

// What the interface keeps between calls, in the record its user holds:
// whether the spooler was found installed (so that each queue call need
// not ask again) and the name last checked.
struct PrintSpool {
    // -1 until the first status query, then 1 when the spooler was
    // installed and 0 when it was not.
    int installed = -1;
    // The normalised name of the last file checked, submitted or cancelled.
    char name[80] = "";  // path_size bytes
};

// 0 installed; -21, -22, -23; another answer of the spooler as a positive number.
int print_spool_status(PrintSpool& ps);
// Runs PRINT.EXE, else PRINT.COM when PRINT.EXE is not found; *kind (when
// given) is 1 for PRINT.EXE and 0 for PRINT.COM.  0 when PRINT ran, else
// -30 - the program-start error number.
int print_spool_install(int* kind);
// Normalises name in place into ps.name: 0 when it may be given
// to the spooler, else a code above.
int print_spool_check_file(PrintSpool& ps, char* name);
int print_spool_submit(PrintSpool& ps, char* name);
int print_spool_cancel(PrintSpool& ps, char* name);  // wildcards allowed
int print_spool_cancel_all(PrintSpool& ps);
// The number of queued files, storing the first 32 names in list when it is
// given; the spooler is left holding until print_spool_release.
int print_spool_queue(PrintSpool& ps, const char** list);
int print_spool_release(PrintSpool& ps);
// What keeps the queue from moving, and what the spooler has to tell: the
// pc::spool_state_* bits (platform/spool.h), with the reason in text (n
// bytes) for a printer that failed or is waited for; 0 when there is
// nothing to say, or a code above (negative).
int print_spool_fault(PrintSpool& ps, char* text, int n);
// Ends a hold after a printer failure: the file is printed again from its
// start.  0, or a code above.
int print_spool_retry(PrintSpool& ps);

// The name check's answer for an answer of the path normaliser.
int print_spool_name_code(int normalized);
