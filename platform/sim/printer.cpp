// The simulated printer: it keeps every byte, and can be taken off line.
#include "platform/printer.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/files.h"
#include "platform/sim/printer_sim.h"
#include "platform/sim/sim.h"
#include "platform/sim/state.h"

namespace pc::sim {

static void prn_reset(Sim& s) {
    s.printer = PrinterState{};
}

// Hands out the live string of the first machine, so a caller can clear it between checks; a reset
// empties it as well.
std::string& printer_output() {
    return first().printer.paper;
}
void printer_online_set(bool on) {
    first().printer.online = on;
}
int printer_jobs() {
    return first().printer.jobs;
}

static int prn_write(const Machine* m, const void* buf, int n) {
    PrinterState& p = sim_of(m).printer;
    // Off line, the bytes are refused as a whole and the paper stays as it was.
    if (!p.online) return -dos_err_not_ready;
    if (n > 0) p.paper.append(static_cast<const char*>(buf), static_cast<size_t>(n));
    return n;
}

static int prn_flush(const Machine* m) {
    return sim_of(m).printer.online ? 0 : -dos_err_not_ready;
}

// Counts a job even when nothing was written or the printer is off line.
static int prn_close(const Machine* m) {
    ++sim_of(m).printer.jobs;
    return 0;
}

static int prn_configure(Sim& s, const char* key, const char* value, char* why, int n) {
    // 0 makes configure in machine.cpp report an unknown key, while -1 means that why already
    // holds the message.
    if (std::strcmp(key, "online") != 0) return 0;
    if (std::strcmp(value, "0") != 0 && std::strcmp(value, "1") != 0) {
        std::snprintf(why, static_cast<size_t>(n), "printer.online wants 0 or 1");
        return -1;
    }
    s.printer.online = value[0] == '1';
    return 1;
}

extern const PrinterOps printer_ops = {prn_write, prn_flush, prn_close};
extern const SimArea printer_area = {"printer", prn_reset, prn_configure};

}  // namespace pc::sim
