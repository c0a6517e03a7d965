// The PC beneath the toolkit: one interface, two machines behind it.
//
// Every machine service the toolkit relies on is reached through a table of
// operations for its area (console, clock, video, ...).  A Machine is one set
// of such tables.  The host machine answers from the real Linux system; the
// simulated machine answers from state held in memory, for tests and for
// headless runs.  The machine is chosen once, at first use: the simulated one
// when the setting TOOLKIT_MACHINE names a machine description file, the host
// otherwise.  Tests choose explicitly with machine_use().
//
// Every operation takes as its first argument the machine it was called
// through, as in machine().files->read(&machine(), h, buf, n).  A wrapper
// passes every call it does not answer itself on to m->parent, with
// m->parent (platform/forward.h), so an operation always receives the
// machine whose table holds it and a wrapper always finds its own parent
// in m->parent.  A machine copied whole with a few operations replaced (a
// test's) keeps the copied parent field, and the same holds.
#pragma once

namespace pc {

struct ConsoleOps;   // console.h: standard handles, keys without echo, line input
struct ClockOps;     // clock.h: DOS date and time, BIOS ticks, pauses
struct VideoOps;     // video.h: text screen memory, video BIOS, equipment word
struct KeyboardOps;  // keyboard.h: BIOS keyboard service and shift state
struct PortOps;      // ports.h: timer and speaker ports, interrupt vectors, print screen
struct ProcessOps;   // process.h: environment, program start with wait
struct PrinterOps;   // printer.h: the printer device PRN
struct FileOps;      // files.h: open, read, write, seek, length, close
struct DirOps;       // dirs.h: file search, stamps, directories, the 8.3 view
struct DriveOps;     // drives.h: disks, drive parameter blocks, DOS version
struct BiosDiskOps;  // bios_disk.h: BIOS disk service, ROM date, restart
struct SpoolOps;     // spool.h: the print spooler's multiplex calls
struct DosState;     // dos_state.h: the DOS behaviour's state over this machine

struct Machine {
    const char* name;
    const ConsoleOps* console;
    const ClockOps* clock;
    const VideoOps* video;
    const KeyboardOps* keyboard;
    const PortOps* ports;
    const ProcessOps* process;
    const PrinterOps* printer;
    const FileOps* files;
    const DirOps* dirs;
    const DriveOps* drives;
    const BiosDiskOps* bios_disk;
    const SpoolOps* spool;
    // The machine a wrapper stands on (the fault shim, the console-to-screen
    // takeover), whose tables it passes what it does not change itself;
    // null for a machine of its own.
    const Machine* parent;
    // The state of the DOS behaviour over this machine (searches, text-mode
    // marks, the line template); null in a wrapper, which shares its
    // parent's.
    DosState* dos;
    // The record the machine's own operations keep their state in (a
    // wrapper's counters, a machine instance's areas); null when they keep
    // none.  A machine copied whole keeps it, and so answers from the same
    // state.
    void* state;
};

// Chooses the machine in use (see above) unless one is in use already: 0,
// or -1 when the settings name none that can be started, the reason said
// on standard error; the program then ends with status 2 (a program's
// prologue answers it, to be returned from main).
int machine_choose();

// The machine in use.  The first call chooses it when machine_choose was
// not called (and ends the process with status 2 when that fails).
const Machine& machine();

// Puts m in use from now on (tests, fault injection).
void machine_use(const Machine* m);

// A kind of machine a program can be put on: its name ("host", "sim") and
// how to start it with arg (the simulated machine: its description file),
// giving the machine, or null with the reason in why.
struct MachineKind {
    const char* name;
    const Machine* (*start)(const char* arg, char* why, int n);
    // What a machine of this kind finishes when the program on it ends
    // (the host's open printer job, the simulated machine's screen dump);
    // null when there is nothing.
    void (*end)(const Machine* m);
};

// The registry: the kinds of machine this program links, ending with a
// null, the first one the machine a program runs on when nothing chooses
// another.  Each machine library gives its kind (host_kind, sim_kind); the
// list itself is one small object that each program's link names
// (platform/machine_lists/), never a library's static initialiser, so a
// machine is in a program exactly when its link names it.
extern const MachineKind* const linked_machines[];

// A machine of the registry by its name, started with arg: the machine,
// or null with the reason in why.
const Machine* machine_start(const char* name, const char* arg, char* why, int n);

// Ends the machine in use (the machine beneath its wrappers) through its
// kind's end.  A program calls it on its way back through main, after its
// last output (program_end); nothing ends a machine at exit.  Nothing to
// do when no machine was chosen.
void machine_end();
// The machine beneath every wrapper of m.
const Machine* machine_base(const Machine* m);

}  // namespace pc
