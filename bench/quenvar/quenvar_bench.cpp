// quenvar_bench: (1) wall time from start to the first drawn main screen of
// the converter on a pseudo-terminal, against a program that only starts
// the same terminal library; (2) CPU time of the whole stored
// demonstration replayed on the simulated machine, against its budget.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/sim/screen_sim.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_machine.h"
#include "quenvar/app/converter.h"
#include "quenvar/app/settings_block.h"

namespace {

// The tail of the prompt line that the baseline program draws too, so both programs are timed to
// the same point; it is matched in the raw terminal bytes.
const char marker[] = "initial letter, then press Enter.";

// Seconds from fork to the marker on the terminal; -1 on failure.
double time_to_screen(const char* path) {
    int fd = -1;
    winsize ws{};
    // Both programs get the same 25 by 80 terminal, on which the baseline's prompt at row 20,
    // column 9 fits.
    ws.ws_row = 25;
    ws.ws_col = 80;
    auto start = std::chrono::steady_clock::now();
    pid_t pid = forkpty(&fd, nullptr, nullptr, &ws);
    if (pid < 0) return -1;
    if (pid == 0) {
        setenv("TERM", "xterm-256color", 1);
        execl(path, path, static_cast<char*>(nullptr));
        _exit(127);
    }
    // Output is gathered across reads, since the marker may arrive split between two of them.
    std::string seen;
    double result = -1;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        // The ten seconds limit each silence, not the whole start: every read begins a new wait.
        if (poll(&p, 1, 10000) <= 0) break;
        char buf[4096];
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) break;
        seen.append(buf, static_cast<size_t>(n));
        if (seen.find(marker) != std::string::npos) {
            result =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            break;
        }
    }
    kill(pid, SIGTERM);
    // Drain until the child is gone so it can restore its terminal.
    for (int i = 0; i < 200; ++i) {
        char buf[4096];
        pollfd p{fd, POLLIN, 0};
        // A silent child gets about 200 waits of 10 ms, some two seconds, to leave by itself.
        // Leaving the loop here keeps pid set, so the child is still reaped below.
        if (poll(&p, 1, 10) > 0 && read(fd, buf, sizeof buf) <= 0) break;
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            // Zero marks the child as reaped; without the test below, kill(0, ...) would signal
            // this program's own process group.
            pid = 0;
            break;
        }
    }
    if (pid) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    close(fd);
    return result;
}

// Sorts its own copy, so the caller's order stays. The vector must not be empty; 15 values give
// v[7], the eighth smallest.
double median_of(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The viewer of the simulated run: answers only when asked.
pc::Machine viewer_machine;
pc::KeyboardOps viewer_keyboard;
int no_key_waiting(const pc::Machine*) {
    return -1;
}

double cpu_seconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double demonstration_cpu() {
    // Initialised on the first call only, before any replay has run, so each later replay starts
    // from the same settings block even if an earlier one changed it.
    static const quenvar::SettingsBlock stored = quenvar::settings_block;
    quenvar::settings_block = stored;
    pc::machine_use(pc::sim_machine());
    pc::sim::reset();
    pc::sim::clock_set(1991, 1, 1, 12);
    // Machine and keyboard table are copied so that the replaced peek stays out of the simulator's
    // own tables. Both copies are globals because the machine in use still points to them after
    // this function returns.
    viewer_machine = *pc::sim_machine();
    viewer_keyboard = *viewer_machine.keyboard;
    viewer_keyboard.peek = no_key_waiting;
    viewer_machine.keyboard = &viewer_keyboard;
    pc::machine_use(&viewer_machine);
    for (int i = 0; i < 22; ++i) pc::sim::keyboard_feed(0x3920);
    char name[] = "quenvar";
    char* argv[] = {name, nullptr};
    // Only the converter's run lies between the two readings; resetting the simulator and feeding
    // keys are left out.
    double before = cpu_seconds();
    int status = quenvar::converter_run(1, argv);
    double used = cpu_seconds() - before;
    return status == 0 ? used : -1;
}

}  // namespace

int main() {
    const int runs = 15;
    std::vector<double> app, base;
    for (int i = 0; i < runs; ++i) {
        // The two programs alternate, so a change in the machine's load falls on both medians.
        double b = time_to_screen(MINIMAL_PATH);
        double a = time_to_screen(QUENVAR_PATH);
        if (a < 0 || b < 0) {
            std::printf("start-up: a program did not show its screen (a=%g b=%g)\n", a, b);
            return 1;
        }
        app.push_back(a);
        base.push_back(b);
    }
    double a = median_of(app), b = median_of(base);
    std::printf("start-up to the first drawn screen, median of %d runs:\n", runs);
    std::printf("  quenvar            %8.2f ms\n", a * 1000);
    std::printf("  terminal library   %8.2f ms\n", b * 1000);
    std::printf("  ratio              %8.2f   (goal: at most 2.00)\n", a / b);

    std::vector<double> cpu;
    for (int i = 0; i < 5; ++i) cpu.push_back(demonstration_cpu());
    double c = median_of(cpu);
    if (c < 0) {
        std::printf("demonstration: the replay did not end in its exit sequence\n");
        return 1;
    }
    std::printf("stored demonstration (217 keys) on the simulated machine, median of 5:\n");
    std::printf("  CPU time           %8.2f ms\n", c * 1000);
    // The budget is 0.2 s: a median of 0.05 s prints as 50.00 ms and a ratio of 0.250.
    std::printf("  ratio to 200 ms    %8.3f   (goal: below 1.000)\n", c / 0.2);
    return 0;
}
