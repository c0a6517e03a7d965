// The simulated machine's spooler: a queue in memory that prints only when
// a test says so, and the spooler program as the description sets it.
#include "platform/spool.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/files.h"
#include "platform/sim/sim.h"
#include "platform/sim/spool_sim.h"
#include "platform/sim/state.h"

namespace pc::sim {

// Answers the print spooler calls of a simulated PC from one SpoolState record, and lets tests
// look at that record and change it. Program calls enter through the slots of spool_ops and find
// the record through the machine they were made on, while the test accessors use the first
// machine's. Most slots pass through ready, which counts the call, refuses it when nothing is
// resident and ends a hold. Names leave the queue at its head only through spool_print_one, so
// nothing prints on its own.
const std::vector<std::string>& spool_entries() {
    SpoolState& st = first().spool;
    return st.queue;
}
bool spool_held() {
    SpoolState& st = first().spool;
    return st.held;
}
bool spool_resident() {
    SpoolState& st = first().spool;
    return st.resident;
}
int spool_calls() {
    SpoolState& st = first().spool;
    return st.calls;
}
const std::vector<std::string>& spool_started() {
    SpoolState& st = first().spool;
    return st.started;
}

void spool_fault_set(const std::string& why) {
    SpoolState& st = first().spool;
    st.fault = why;
}

// A hold and a fault block printing independently: sp_release lifts the first, but only sp_retry
// or an empty spool_fault_set lifts the second.
std::string spool_print_one() {
    SpoolState& st = first().spool;
    if (!st.resident || st.held || !st.fault.empty() || st.queue.empty()) return "";
    std::string name = st.queue.front();
    st.queue.erase(st.queue.begin());
    return name;
}

// The fault text, the call count and the list of started programs stay, so a spooler installed
// afterwards is still blocked by an old fault.
void spool_kill() {
    SpoolState& st = first().spool;
    st.resident = false;
    st.held = false;
    st.queue.clear();
}

// A resident spooler outranks the described answer, which in turn outranks the program search; -1
// means that no answer was described.
static int sp_install_check(const Machine* m) {
    SpoolState& st = sim_of(m).spool;
    ++st.calls;
    if (st.resident) return spool_installed;
    if (st.answer >= 0) return st.answer;
    return st.program == "none" ? spool_may_not_install : spool_may_install;
}

// Every call but the installation check and the queue call ends a hold.
static int ready(SpoolState& st) {
    ++st.calls;
    if (!st.resident) return spool_gone;
    st.held = false;
    return 0;
}

// ready runs before the packet is looked at, so even a rejected submission ends a hold. A name as
// long as spool_entry_size is refused because its entry needs one byte for the closing NUL.
// Duplicates are queued again, and a capacity of 0 refuses every file.
static int sp_submit(const Machine* m, const SpoolPacket* p) {
    SpoolState& st = sim_of(m).spool;
    if (int r = ready(st)) return r;
    if (!p || p->level != 0 || !p->name) return -dos_err_function;
    if (std::strlen(p->name) >= static_cast<size_t>(spool_entry_size)) return -spool_name_too_long;
    if (static_cast<int>(st.queue.size()) >= st.capacity) return -spool_queue_full;
    st.queue.push_back(p->name);
    return 0;
}

// A pattern that matches nothing still answers 0.
static int sp_cancel(const Machine* m, const char* pattern) {
    SpoolState& st = sim_of(m).spool;
    if (int r = ready(st)) return r;
    std::erase_if(st.queue,
                  [&](const std::string& n) { return spool_name_matches(pattern, n.c_str()); });
    return 0;
}

static int sp_cancel_all(const Machine* m) {
    SpoolState& st = sim_of(m).spool;
    if (int r = ready(st)) return r;
    st.queue.clear();
    return 0;
}

// Starts the hold that spool_print_one respects, and so counts the call itself instead of using
// ready, which would end one.
static int sp_queue(const Machine* m, const char** queue) {
    SpoolState& st = sim_of(m).spool;
    ++st.calls;
    if (!st.resident) return spool_gone;
    st.held = true;
    // One entry more than the queue holds, all zero: the spare one ends the list for a reader, and
    // the zeros close each shorter name. The copy is a snapshot, overwritten by the next queue
    // call.
    st.memory.assign((st.queue.size() + 1) * spool_entry_size, 0);
    for (size_t i = 0; i < st.queue.size(); ++i)
        std::memcpy(&st.memory[i * spool_entry_size], st.queue[i].c_str(), st.queue[i].size());
    if (queue) *queue = st.memory.data();
    return static_cast<int>(st.queue.size());
}

static int sp_release(const Machine* m) {
    SpoolState& st = sim_of(m).spool;
    return ready(st);
}

static int sp_fault(const Machine* m, char* text, int n) {
    SpoolState& st = sim_of(m).spool;
    ++st.calls;
    if (!st.resident) return spool_gone;
    if (st.fault.empty()) return 0;
    std::snprintf(text, static_cast<size_t>(n), "%s", st.fault.c_str());
    return 1;
}

// When no spooler is resident the fault stays, because ready returns first.
static int sp_retry(const Machine* m) {
    SpoolState& st = sim_of(m).spool;
    if (int r = ready(st)) return r;
    st.fault.clear();
    return 0;
}

static int sp_install(const Machine* m, const char* name) {
    SpoolState& st = sim_of(m).spool;
    bool exe = !std::strcmp(name, "PRINT.EXE");
    bool com = !std::strcmp(name, "PRINT.COM");
    // PRINT.COM is also found when the program is "exe"; only "none" hides it. The comparison is
    // case-sensitive.
    if ((exe && st.program != "exe") || (com && st.program == "none") || (!exe && !com))
        return -start_err_not_found;
    // Failing before the push keeps programs that did not start out of spool_started.
    if (st.start_error) return -st.start_error;
    st.started.push_back(name);
    if (st.installs) st.resident = true;
    return 0;
}

static void sp_reset(Sim& s) {
    if (s.spool_described && s.passthrough) return;
    s.spool = SpoolState{};
}

static bool yes_no(const char* v, bool* out) {
    if (!std::strcmp(v, "yes")) return *out = true, true;
    if (!std::strcmp(v, "no")) return *out = false, true;
    return false;
}

// Base 0 accepts hexadecimal and octal too: "0x10" gives 16 and "010" gives 8. Empty text,
// trailing characters and values outside lo..hi are refused, with *out left unchanged.
static bool number(const char* v, int lo, int hi, int* out) {
    char* end;
    long n = std::strtol(v, &end, 0);
    if (!*v || *end || n < lo || n > hi) return false;
    *out = static_cast<int>(n);
    return true;
}

static int sp_configure(Sim& s, const char* key, const char* value, char* why, int n) {
    SpoolState& st = s.spool;
    s.spool_described = true;
    bool ok;
    if (!std::strcmp(key, "resident")) {
        ok = yes_no(value, &st.resident);
    } else if (!std::strcmp(key, "installs")) {
        ok = yes_no(value, &st.installs);
    } else if (!std::strcmp(key, "program")) {
        ok =
            !std::strcmp(value, "exe") || !std::strcmp(value, "com") || !std::strcmp(value, "none");
        if (ok) st.program = value;
    } else if (!std::strcmp(key, "start_error")) {
        ok = number(value, 0, 255, &st.start_error);
    } else if (!std::strcmp(key, "capacity")) {
        ok = number(value, 0, 1000, &st.capacity);
    } else if (!std::strcmp(key, "answer")) {
        ok = number(value, -1, 255, &st.answer);
    } else if (!std::strcmp(key, "fault")) {
        st.fault = value;
        ok = true;
    } else if (!std::strcmp(key, "queue")) {
        st.queue.clear();
        ok = true;
        // Entries are split at ';' and empty ones skipped: "C:\A.TXT;;C:\B.TXT" gives lengths 8, 0
        // and 8, so two files. An overlong entry makes the key fail, but the others are still
        // queued.
        for (const char* p = value; *p;) {
            const char* e = std::strchr(p, ';');
            size_t len = e ? static_cast<size_t>(e - p) : std::strlen(p);
            if (len >= static_cast<size_t>(spool_entry_size))
                ok = false;
            else if (len)
                st.queue.emplace_back(p, len);
            p += len + (e ? 1 : 0);
        }
    } else {
        return 0;
    }
    if (!ok)
        std::snprintf(why, static_cast<size_t>(n), "bad value for spool.%s: \"%s\"", key, value);
    return ok ? 1 : -1;
}

// The initialisers are positional, so their order must match the fields of SpoolOps. Without
// extern a const at namespace scope would be private to its source file.
extern const SpoolOps spool_ops = {
    sp_install_check, sp_submit, sp_cancel, sp_cancel_all,  sp_queue,
    sp_release,       sp_fault,  sp_retry,  sp_install,
};
extern const SimArea spool_area = {"spool", sp_reset, sp_configure};

}  // namespace pc::sim
