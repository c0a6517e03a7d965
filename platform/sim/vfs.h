// The simulated machine's disks: drives A..Z, each with a tree of directory
// entries (files, directories, volume labels, all six DOS attributes, packed
// stamps), a current directory per drive and one current drive.
//
// Names are stored as DOS shows them: 8.3, upper case.  Paths are DOS paths
// ("C:\DIR\NAME.EXT", '/' accepted, drive optional, relative to the drive's
// current directory, ".." never above the root), compared without regard
// to case.
//
// Machine description keys (taken by the simulated files and dirs areas):
//     file.C:\DOS\PRINT.COM = attrs=A size=14024 date=1991-04-09 time=05:00:00
//     file.C:\DOS\README = data=hello\x20you\r\n   (contents: C escapes, \x20 a blank)
//     file.C:\MANY\F###.TXT = count=101 attrs=A     (F001.TXT .. F101.TXT)
//     file.C:\MYDISK = attrs=V                      (the volume label)
//     dir.C:\DOS = attrs=DH                         (a directory; attrs optional)
//     drive.dir = C:\MANY  and  drive.current = C:\MANY   (the drives area's keys:
//                                                the current drive and directory)
// attrs are letters of "RHSVDA"; the parents of a new entry are created as
// plain directories; date and time default to the simulated clock's now; an
// entry on an absent drive makes the drive present.  Whether a drive exists
// otherwise is the drives area's key (drive.D = present).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/path_walk.h"

namespace pc::sim {
struct Sim;  // the record of one simulated PC (state.h)
}

// Each function with a record acts on that machine's disks; the same
// function without one, on the first machine's (sim_machine()).
namespace pc::sim::vfs {

inline constexpr int attr_readonly = 0x01;
inline constexpr int attr_hidden = 0x02;
inline constexpr int attr_system = 0x04;
inline constexpr int attr_volume = 0x08;
inline constexpr int attr_directory = 0x10;
inline constexpr int attr_archive = 0x20;

struct Node {
    std::string name;   // "NAME.EXT", upper case ("" for a root)
    int attr = 0;       // DOS attribute byte
    uint16_t date = 0;  // DOS packed date and time
    uint16_t time = 0;
    std::string data;  // contents of a file
    Node* parent = nullptr;
    std::vector<std::unique_ptr<Node>> children;  // directory order, as DOS keeps it
    bool is_dir() const { return (attr & attr_directory) != 0; }
};

// Back to power-on (kept, once a machine description has set the disks, in
// a program run from that description): drive C present and current, with an empty root; A and
// B absent (the drives area may add them), every current directory the root.
void reset(Sim& s);

// Called by every description key that sets the disks.
void note_described(Sim& s);

// Drives, 0 = A.  exists answers whether the letter has a disk.
bool drive_exists(Sim& s, int drive);
bool drive_exists(int drive);
void drive_set_present(Sim& s, int drive, bool present);
void drive_set_present(int drive, bool present);
Node* drive_root(Sim& s, int drive);  // nullptr when absent
Node* drive_root(int drive);

// The path rules over the directory trees (path_walk.h); the current drive
// and directories are those of the simulated drive services, so DOS 47h
// and relative paths agree.
extern const PathSlots sim_paths;
// The current drive (0 = A) and selecting another: 0, or -15 when absent.
int current_drive(Sim& s);
int select_drive(Sim& s, int drive);
// Changes it (DOS 3Bh): path may name a drive; 0, -3 path not found,
// -15 drive absent.  The current drive is not changed.
int change_dir(Sim& s, const char* path);
int change_dir(const char* path);

// The result of resolving a path: its drive, the directory that holds the
// last component, and that component ("" when the path names a root).
struct Where {
    int drive = -1;
    Node* dir = nullptr;
    std::string name;  // upper case
};
// 0, -15 absent drive, -3 a directory on the way does not exist.
int resolve(Sim& s, const char* path, Where* w);
int resolve(const char* path, Where* w);

// The entry a path names (a root included), or nullptr.
Node* lookup(Sim& s, const char* path);
Node* lookup(const char* path);
// The entry of dir named name (case-insensitive), or nullptr.
Node* child(Node* dir, const std::string& name);

// Creates (or, when it exists, answers) the entry a path names, creating
// missing parent directories.  attr includes attr_directory for a directory.
// 0 with *out set, -15 absent drive, -3 a parent is a file, -5 the entry
// exists with the other kind, -13 the name is not a valid 8.3 name.
int create(Sim& s, const char* path, int attr, Node** out);
int create(const char* path, int attr, Node** out);
// Removes an entry (a directory with all below it): 0, -2 not found.
int remove(Sim& s, const char* path);
int remove(const char* path);

// The full DOS path of a node ("C:\DOS\PRINT.COM").
std::string path_of(Sim& s, const Node* n);
std::string path_of(const Node* n);
// The packed date and time of the simulated clock's present moment.
void stamp_now(Sim& s, uint16_t* date, uint16_t* time);
void stamp_now(uint16_t* date, uint16_t* time);
// Whether name is a valid 8.3 DOS name (base 1..8, extension 0..3).
bool valid_name(const std::string& name);

// Letters of "RHSVDA" into attribute bits; false for any other character.
bool attr_letters(const char* letters, int* attr);
// One "file." or "dir." key of the machine description (see above): 1, or
// -1 with the reason in why.
int configure_entry(Sim& s, const char* path, const char* value, bool dir, char* why, int n);

// The node an open simulated file handle refers to, or nullptr.
Node* handle_node(Sim& s, int handle);
Node* handle_node(int handle);

}  // namespace pc::sim::vfs
