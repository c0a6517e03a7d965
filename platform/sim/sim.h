// The simulated machine: a PC held in memory, for tests and headless runs.
//
// A machine description file sets it up, one "key = value" a line, blank
// lines and lines starting with '#' ignored.  A key is "area.name"; each area
// of the machine reads its own keys, for example
//     clock.date = 1991-12-25
//     clock.time = 13:45:00.00
//     console.stdout = file          (console, device or file)
//     console.keys = y\r
// The clock is virtual: it moves only when the program pauses or waits.
#pragma once

#include <string>

#include "platform/machine.h"

namespace pc::sim {

struct Sim;  // the record of one simulated PC (state.h)

// One area of the simulated machine: its power-on reset and its keys of the
// machine description, in the record of the machine they set.  configure
// answers 1 when it took the key, 0 when the key is not its own, -1 (with a
// reason in why) for a bad value.
struct SimArea {
    const char* name;
    void (*reset)(Sim& s);
    int (*configure)(Sim& s, const char* key, const char* value, char* why, int n);
};

// The functions below without a machine argument act on the first
// simulated machine, sim_machine() (platform/sim/sim_machine.h); those with
// one, on the simulated machine m is (or was copied from).

// Every area back to its power-on state.
void reset();
void reset(const Machine* m);
// Reads a machine description file: only a regular file of at most 1 MB,
// never a device or a FIFO.  0, or -1 with the reason in why: the line's
// number and its text, control characters shown as escapes.
int load(const char* path, char* why, int n);
int load(const Machine* m, const char* path, char* why, int n);
// One "area.name" key; 0, or -1 with the reason in why.
int configure(const char* key, const char* value, char* why, int n);
int configure(const Machine* m, const char* key, const char* value, char* why, int n);

// When on, console output also goes to the real standard handles and keys,
// once the queued ones are used up, come from the real standard input: the
// mode of a program run on the simulated machine from a description file.
void set_passthrough(bool on);
bool passthrough();

// Decodes C-style escapes (\n \r \t \e \\ \xHH) of a description value.
std::string unescape(const char* value);

// --- clock -----------------------------------------------------------------
void clock_set(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
               int hundredths = 0);
void clock_advance(long long ms);
long long clock_ms();  // virtual milliseconds since 1970-01-01 00:00 local
long long clock_paused_ms();  // total of all pauses since reset

// --- console ---------------------------------------------------------------
std::string& console_output(int handle);  // what was written to handle 1 or 2
std::string& console_output(const Machine* m, int handle);
void console_feed(const std::string& bytes);  // keys and lines to be typed
void console_set_device_info(int handle, int info);

}  // namespace pc::sim
