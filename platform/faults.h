// A fault-injecting machine: a shim over any machine (the host on real
// files, or the simulated machine) whose chosen operations of the files and
// dirs areas fail at their N-th call with a chosen DOS error, and which
// changes the files between two calls (a file cut short after a read, an
// entry removed in the middle of a search).
//
// Every area but files and dirs passes its calls on to the parent; the
// files and dirs operations are counted and checked, then passed on.  The
// searches are the platform's, over the directory slots: a search fails
// with its dir_open (one a find first), dir_list (a wildcard pattern's
// listing) or dir_lookup (an exact name); every entry a find looks at is
// one dir_info, and a failing one fails that find and leaves the search on
// the entry.  Calls are counted from the last clear()
// (or configure()), one count an operation: the first call after clear()
// is call 1.
//
// A shim is a value (Shim): each one counts and arms its own, and shims
// may be made over one machine or stacked over each other.
//     pc::faults::Shim shim(pc::host_machine());
//     shim.arm({Op::read, 3, pc::dos_err_read_fault});
//     pc::machine_use(shim.machine());
// The free functions below act on the process's one default shim, which
// TOOLKIT_FAULTS configures:
//     pc::machine_use(pc::faults::machine_over(pc::host_machine()));
//     pc::faults::clear();
//     pc::faults::arm({Op::read, 3, pc::dos_err_read_fault});
// A whole program takes the same faults from the setting TOOLKIT_FAULTS,
// over the host or, with TOOLKIT_MACHINE, the simulated machine; entries
// separated by ';':
//     files.read=3:30            the 3rd read answers -30
//     dirs.dir_info=2:21*0       every entry from the 2nd on answers -21
//     files.write=1:short=5      the 1st write stores 5 bytes and answers 5
//     files.read=2:shrink=10     after the 2nd read its file holds 10 bytes
//     dirs.dir_list=1:remove=C:\DIR\B.TXT   listed by the 1st search, then gone
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/dirs.h"
#include "platform/files.h"
#include "platform/machine.h"

namespace pc::faults {

enum class Op {
    open,
    create,
    read,
    write,
    seek,
    length,
    close,
    dir_open,
    dir_list,
    dir_lookup,
    dir_info,
    stamp_get,
    stamp_set,
};
inline constexpr int op_count = 13;

// "files.read", "dirs.dir_info", ...
const char* op_name(Op op);
// The operation of a name; false when there is none.
bool op_from_name(const char* name, Op* op);

// A failing call: the nth call of op (and, with times above 1, the calls
// after it, times in all; times 0: every call from the nth on) answers
// -error without reaching the simulated machine.
struct Fault {
    Op op;
    long nth;
    int error;
    int times = 1;
};

// One fault shim over a parent machine.  Its operations of the files and
// dirs areas reach its own counts and faults through the machine they are
// called on (Machine::state), so any number may stand side by side or one
// over another.  It stays where it was made (its machine points at it).
class Shim {
  public:
    explicit Shim(const Machine* parent = nullptr);
    Shim(const Shim&) = delete;
    Shim& operator=(const Shim&) = delete;

    // The shim as a machine; its parent field names the parent.
    const Machine* machine() const { return &m_; }
    // Puts the shim over another parent, keeping what is armed.
    void parent_set(const Machine* parent);

    // The operations below are those of the free functions of the same
    // names, for this shim.
    void clear();
    void arm(const Fault& f);
    void short_write(long nth, long long keep);
    void after(Op op, long nth, std::function<void(int handle)> action);
    void shrink_after_read(long nth, long long size);
    void remove_after(Op op, long nth, const std::string& path);
    long calls(Op op) const { return counts_[static_cast<int>(op)]; }
    long fired() const { return fired_; }
    int configure(const char* value, char* why, int n);

  private:
    friend struct ShimOps;  // its operations, in faults.cpp
    struct Short {
        long nth;
        long long keep;
    };
    struct After {
        Op op;
        long nth;
        std::function<void(const Machine* m, int handle)> action;  // m: the shim
    };
    int due(Op op, long* k);
    void done(const Machine* m, Op op, long k, int handle);
    bool configure_one(const std::string& entry, std::string* why);

    Machine m_{};
    FileOps files_{};
    DirOps dirs_{};
    std::vector<Fault> armed_;
    std::vector<Short> shorts_;
    std::vector<After> afters_;
    long counts_[op_count] = {};
    long fired_ = 0;
};

// The default shim over parent (one parent at a time: a new parent
// replaces the last).  Its parent field names parent.
const Machine* machine_over(const Machine* parent);

// For the default shim:
// No faults and no changes armed, every count 0.
void clear();
// Adds a failing call (several may be armed, for one operation or many).
void arm(const Fault& f);
// The nth write stores only its first keep bytes and answers that count
// (a disk that filled up), when it was asked for more.
void short_write(long nth, long long keep);
// Runs action after the nth call of op has answered, whatever it answered.
// The action receives the call's handle (the new one for open and create,
// when they succeeded) or -1 for the directory slots.
void after(Op op, long nth, std::function<void(int handle)> action);
// After the nth read, the file it read from is cut to size bytes (when it
// holds more), through the parent's own truncate.
void shrink_after_read(long nth, long long size);
// After the nth call of op, the file that path names is deleted through the
// parent's own delete (an open file stays on the simulated machine).
void remove_after(Op op, long nth, const std::string& path);

// Calls of op since the last clear.
long calls(Op op);
// Calls that answered an armed error or stored a short write since the
// last clear.
long fired();

// Clears, then arms the faults of a TOOLKIT_FAULTS value (format above):
// 0, or -1 with the reason in why.
int configure(const char* value, char* why, int n);

}  // namespace pc::faults
