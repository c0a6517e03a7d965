// The record of one simulated PC: the state of each of its areas, the DOS
// behaviour's record over it, and its machine, whose state field points
// back at the record, so that every slot reaches what it changes through
// the machine it was called through (sim_of).  The disks are the record's
// too: the directory trees, the current drive and directories, the DOS
// drive services, the BIOS disks and the open files.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/dirs.h"
#include "platform/dos_state.h"
#include "platform/drives.h"
#include "platform/machine.h"
#include "platform/ports.h"
#include "platform/ports_common.h"
#include "platform/sim/disk_sim.h"
#include "platform/sim/ports_sim.h"
#include "platform/sim/process_sim.h"
#include "platform/sim/vfs.h"
#include "platform/spool.h"
#include "platform/video_bios.h"

namespace pc::sim {

struct ClockState {
    long long now_ms = 0;     // milliseconds since 1970-01-01 00:00 local
    long long paused_ms = 0;  // all pauses since power-on
    long long last_day = -1;
};

struct ConsoleState {
    std::string out[3];
    std::deque<unsigned char> keys;
    int devinfo[3] = {};
    bool line_typed = false;
};

struct KeyboardState {
    std::deque<int> queue;
    int shift = 0;
    int waits = 0;
    int wait_ms = 100;
    std::string screens_path;  // keyboard.screens: the screen at each wait goes there
    bool at_waits = false;     // keyboard.at_waits: keys typed only when the program waits
};

struct PortsState {
    SpeakerTimer timer;
    bool sounding = false;
    long long sound_start = 0;
    std::vector<Tone> heard;
    IntVector vectors[256] = {};
    int screens_printed = 0;
};

struct PrinterState {
    std::string paper;
    bool online = true;
    int jobs = 0;
};

struct ProcessState {
    std::map<std::string, std::string> env;
    std::map<std::string, int> programs;  // upper-case name -> result
    std::vector<ProgramRun> runs;
    int (*handler)(const char*, const char* const*) = nullptr;
};

struct VideoState {
    VideoBios bios{};
    std::string dump_path;  // video.dump: where the screen goes when the machine ends
};

struct SpoolState {
    bool resident = false;
    bool held = false;
    std::string program = "exe";
    int start_error = 0;
    bool installs = true;
    int capacity = spool_queue_max;
    int answer = -1;
    int calls = 0;
    std::vector<std::string> queue;
    std::vector<std::string> started;
    std::vector<char> memory;  // the entries as the queue call shows them
    std::string fault;         // the printer failed: the queue holds until a retry
};

// The directory trees of drives A..Z (vfs.h).
struct VfsDrive {
    bool present = false;
    std::unique_ptr<vfs::Node> root;
};
struct VfsState {
    VfsDrive drives[26];
    bool described = false;  // a description key set the disks
};

// The DOS drive services (drives.cpp).
struct DosDrivesState {
    int major = 5, minor = 0;
    char lone_letter = 'A';
    bool extra[26] = {};
    bool overridden[26] = {};
    unsigned char override_block[26][dpb_bytes_dos4] = {};
    std::vector<int> requests;
    bool claimed[26] = {};  // letters this area made present in the file system
    bool described = false;
};

// The BIOS disks (bios_disk.cpp).
struct BiosDiskState {
    int units = 1;
    disks::FloppyUnit floppies[2];
    disks::HardDisk hards[disks::max_hard_disks];
    char rom[8] = {};
    bool fpu = false;
    int reset_word = 0;
    int last_status[256] = {};
    std::vector<BiosDiskRegs> calls;
    std::map<long long, std::string> written;  // (drive << 32 | lba) -> sector
    bool described = false;
};

// The open files (files.cpp): handles 5 on.
struct OpenFile {
    vfs::Node* node = nullptr;
    int access = 0;
    long long pos = 0;
};
inline constexpr int sim_first_handle = 5;
inline constexpr int sim_max_handles = 20;

struct Sim {
    Machine machine{};
    DosState dos;
    bool passthrough = false;
    ClockState clock;
    ConsoleState console;
    KeyboardState keyboard;
    PortsState ports;
    PrinterState printer;
    ProcessState process;
    VideoState video;
    SpoolState spool;
    VfsState vfs;
    DriveDirs drive_fs;  // the current drive and directories (path_walk.h)
    DosDrivesState drives;
    BiosDiskState bios_disk;
    OpenFile files[sim_max_handles];
    // The directory each search slot holds, by its DOS path: looked up
    // again at every step, so that an entry removed meanwhile is passed over.
    std::string dir_slots[search_slots];
    // The names each slot's search was given by its listing (dir_list).
    std::vector<std::string> dir_listed[search_slots];
    // A program run from a machine description is powered on once more at
    // its first use of the machine; what the description set of the
    // spooler survives that.
    bool spool_described = false;
};

// Puts a disk area of s back to power-on, answering true, unless a machine
// description set it in a program run from that description: such a
// program is powered on once more at its first use of the machine, and
// what the description set survives that (false, the area left as it is).
template <class Area>
bool power_on_unless_described(const Sim& s, Area& area) {
    if (area.described && s.passthrough) return false;
    bool described = area.described;
    area = Area{};
    area.described = described;
    return true;
}

// The record of a simulated machine (or of a machine copied from one).
inline Sim& sim_of(const Machine* m) {
    return *static_cast<Sim*>(m->state);
}
// The record of sim_machine(), which the accessors without a machine
// argument (sim.h, screen_sim.h, ...) act on.
Sim& first();

}  // namespace pc::sim
