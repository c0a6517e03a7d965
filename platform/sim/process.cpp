// Environment and programs of the simulated machine: both are tables that
// tests and the machine description fill; a run only looks its program up
// and answers what the table says.
#include "platform/process.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "platform/sim/process_sim.h"
#include "platform/sim/sim.h"
#include "platform/sim/state.h"

namespace pc::sim {

// Changes only a to z, whatever the locale. Names are stored and looked up through it, which is
// what makes both tables case-insensitive.
static std::string upper(const char* s) {
    std::string u;
    for (; *s; ++s) u += (*s >= 'a' && *s <= 'z') ? static_cast<char>(*s - 32) : *s;
    return u;
}

static void proc_reset(Sim& s) {
    s.process = ProcessState{};
}

static void env_put(ProcessState& p, const char* name, const char* value) {
    // Only a null value unsets the variable; an empty string stays as a set, empty one.
    if (value)
        p.env[upper(name)] = value;  // DOS keeps environment names in upper case
    else
        p.env.erase(upper(name));
}
void env_set(const char* name, const char* value) {
    env_put(first().process, name, value);
}

void program_set(const char* name, int result) {
    first().process.programs[upper(name)] = result;
}
const std::vector<ProgramRun>& program_runs() {
    return first().process.runs;
}
void program_handler_set(int (*h)(const char*, const char* const*)) {
    first().process.handler = h;
}

static const char* proc_env_get(const Machine* m, const char* name) {
    const ProcessState& p = sim_of(m).process;
    auto it = p.env.find(upper(name));
    // The pointer leads into the map's own string, so it holds only until that variable is changed
    // or unset or the machine is reset.
    return it == p.env.end() ? nullptr : it->second.c_str();
}

static const char* last_name(const char* path) {
    const char* base = path;
    for (const char* p = path; *p; ++p)
        if (*p == '\\' || *p == '/' || *p == ':') base = p + 1;
    // Without a separator this is path itself, the same pointer, and proc_run relies on that to
    // tell a bare name.
    return base;
}

static int proc_run(const Machine* m, const char* path, const char* const* argv, int search) {
    ProcessState& p = sim_of(m).process;
    ProgramRun r{path, {}};
    if (argv)
        for (const char* const* a = argv; *a; ++a) r.args.emplace_back(*a);
    // Recorded before the handler or the table is asked, so runs that fail to start are listed
    // too.
    p.runs.push_back(r);
    if (p.handler) return p.handler(path, argv);
    auto it = p.programs.find(upper(path));
    // The full path is tried first, then the last name: "C:\BIN\sort.exe" looks for
    // "C:\BIN\SORT.EXE" and then "SORT.EXE". Comparing pointers is enough to see whether the path
    // had a directory or drive.
    if (it == p.programs.end() && (search || last_name(path) != path))
        it = p.programs.find(upper(last_name(path)));
    return it == p.programs.end() ? -start_err_not_found : it->second;
}

static int proc_configure(Sim& s, const char* key, const char* value, char* why, int n) {
    // The area name is already cut off, so process.env.PATH arrives as "env.PATH". With no name
    // after the dot the key falls through to 0, unknown.
    if (!std::strncmp(key, "env.", 4) && key[4]) {
        env_put(s.process, key + 4, value);
        return 1;
    }
    if (!std::strncmp(key, "program.", 8) && key[8]) {
        char* end = nullptr;
        long v = std::strtol(value, &end, 10);
        // An empty value would otherwise parse as 0, since *end is 0 there as well. Numbers too
        // large for strtol are clamped and then fail the range.
        if (!*value || *end || v < -255 || v > 255) {
            std::snprintf(why, static_cast<size_t>(n),
                          "process.%s wants an exit status or a negative start error", key);
            return -1;
        }
        s.process.programs[upper(key + 8)] = static_cast<int>(v);
        return 1;
    }
    return 0;
}

extern const ProcessOps process_ops = {proc_env_get, proc_run};
extern const SimArea process_area = {"process", proc_reset, proc_configure};

}  // namespace pc::sim
