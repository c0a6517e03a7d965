// Calls a second to the real resident spooler: from one client the
// installation check, the queue call (with its release) on a full queue,
// and a submit followed by a cancel; then the submit-and-cancel pairs of
// several client processes at once, each change to the queue on the disk
// before its client is answered.  The spooler is started from the
// program directory (TOOLKIT_BIN, else the directory of this program) in a fresh
// runtime directory with printing held off by a slow pace, and stopped at
// the end.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/host/host_machine.h"
#include "platform/spool.h"

namespace {

std::string run_dir;

std::string dos(const std::string& host) {
    std::string d = "C:" + host;
    for (char& c : d)
        if (c == '/') c = '\\';
    return d;
}

void bm_status(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(pc::spool_install_check());
}

void bm_queue(benchmark::State& state) {
    const char* q = nullptr;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pc::spool_queue(&q));
        pc::spool_release();
    }
}

void bm_submit_cancel(benchmark::State& state) {
    std::string name = dos(run_dir + "/LAST.TXT");
    pc::SpoolPacket p{0, name.c_str()};
    for (auto _ : state) {
        pc::spool_submit(&p);
        pc::spool_cancel(name.c_str());
    }
}

// Clients at once, each submitting and cancelling a file of its own
// `pairs` times; the time is the whole of it, from the first fork to the
// last client's end.
constexpr int load_pairs = 10;

void bm_submit_cancel_load(benchmark::State& state) {
    int clients = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<pid_t> kids;
        for (int k = 0; k < clients; ++k) {
            pid_t p = fork();
            if (p == 0) {
                std::string name = dos(run_dir + "/LOAD" + std::to_string(k) + ".TXT");
                pc::SpoolPacket sp{0, name.c_str()};
                int bad = 0;
                for (int i = 0; i < load_pairs; ++i) {
                    bad += pc::spool_submit(&sp) != 0;
                    bad += pc::spool_cancel(name.c_str()) != 0;
                }
                _exit(bad ? 1 : 0);
            }
            kids.push_back(p);
        }
        int failed = 0;
        for (pid_t p : kids) {
            int st = 0;
            waitpid(p, &st, 0);
            failed += !(WIFEXITED(st) && WEXITSTATUS(st) == 0);
        }
        if (failed) state.SkipWithError("a client's call failed");
    }
    state.SetItemsProcessed(state.iterations() * clients * load_pairs * 2);
}

}  // namespace

BENCHMARK(bm_status);
BENCHMARK(bm_queue);
BENCHMARK(bm_submit_cancel);
BENCHMARK(bm_submit_cancel_load)->Arg(1)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    char tmpl[] = "/tmp/spool-bench-XXXXXX";
    if (!mkdtemp(tmpl)) return 1;
    run_dir = tmpl;
    std::string bin;
    if (const char* b = std::getenv("TOOLKIT_BIN")) {
        bin = b;
    } else {
        char self[PATH_MAX];
        ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
        if (n <= 0) return 1;
        bin = std::string(self, static_cast<size_t>(n));
        bin = bin.substr(0, bin.rfind('/'));  // print.exe lies beside the programs
    }
    setenv("PATH", bin.c_str(), 1);
    setenv("TOOLKIT_SPOOL_DIR", run_dir.c_str(), 1);
    setenv("TOOLKIT_SPOOL_PACE", "1", 1);
    setenv("TOOLKIT_PRINTER", (run_dir + "/PRN.OUT").c_str(), 1);
    pc::machine_use(pc::host_machine());
    if (pc::spool_install("PRINT.EXE") != 0 ||
        pc::spool_install_check() != pc::spool_installed) {
        std::fprintf(stderr, "spool_bench: cannot start print.exe from %s\n", bin.c_str());
        return 1;
    }
    // A queue of 24, leaving a place for the pair of each of 8 clients.
    std::string file = run_dir + "/Q.TXT";
    std::ofstream(file) << std::string(1000, 'q');
    std::ofstream(run_dir + "/LAST.TXT") << "last";
    for (int k = 0; k < 8; ++k)
        std::ofstream(run_dir + "/LOAD" + std::to_string(k) + ".TXT") << std::string(1000, 'l');
    std::string qname = dos(file);
    pc::SpoolPacket p{0, qname.c_str()};
    for (int i = 0; i < pc::spool_queue_max - 8; ++i) pc::spool_submit(&p);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    long pid = 0;
    std::ifstream(run_dir + "/toolkit-print.pid") >> pid;
    if (pid > 0) kill(static_cast<pid_t>(pid), SIGTERM);
    usleep(200000);
    // Everything the run left: the files above, the spooler's lock, log,
    // queue and the copies of the queued files.
    if (DIR* d = opendir(run_dir.c_str())) {
        while (dirent* e = readdir(d))
            if (std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, ".."))
                unlink((run_dir + "/" + e->d_name).c_str());
        closedir(d);
    }
    rmdir(run_dir.c_str());
    return 0;
}
