// PRINT: the resident print spooler of the host.  Started (by
// print_spool_install, as PRINT.EXE along the search path) it leaves a
// resident copy serving every later program of the same user on a Unix
// socket in a directory private to that user, and ends once that copy
// listens, or says why it could not.  A second start while one owns the
// queue changes nothing.  print.exe --stop asks the resident copy to end,
// keeping its queue, and returns once it has.
//
// Settings: TOOLKIT_SPOOL_DIR (the one directory of the socket and the
// queue, see platform/spool_wire.h), TOOLKIT_SPOOL_PACE (bytes a second the printer
// takes, 0 for no limit; 2000 when unset), TOOLKIT_PRINTER (the printer
// device, see printer_out.h).
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/escape_text.h"
#include "platform/host/spool_device.h"
#include "platform/settings.h"
#include "platform/spool_wire.h"
#include "utilities/printspool/spool_server.h"
#include "utilities/printspool/help.h"
#include "utilities/printspool/queue_takeover.h"

namespace {

namespace dev = pc::spool_device;

constexpr long default_pace = 2000;
constexpr long pace_max = 100000000;  // 100 MB a second: the sums of the pace stay small

// Every reason names a path or a setting from outside: shown escaped.
int fail(const std::string& why) {
    std::fprintf(stderr, "PRINT: %s\n", pc::escape_text(why, true).c_str());
    return 1;
}

// How long --stop waits for the resident copy to end its turn and go.
constexpr int stop_wait_ms = 30000;

// print.exe --stop.  The resident copy is the one holding the queue's lock;
// it is asked over its socket, and gone once the lock is free.
int stop_resident() {
    std::string dir, run, why;
    if (pc::spool_queue_dir(dir, false, &why) != 0) return 0;  // none ever ran
    int dir_fd = pc::spool_dir_open(dir, &why);
    if (dir_fd < 0) return fail(why);
    int lk = dev::open_lock(dir_fd, pc::spool_lock_name, false);
    dev::close(dir_fd);
    if (lk < 0 || dev::lock_take(lk)) return 0;  // none is resident
    std::string sock = pc::spool_run_dir(run, false) == 0 ? run + "/" + pc::spool_socket_name : "";
    std::string live = pc::spool_live_socket(dir);
    bool asked = false;
    for (const std::string& path : {sock, live}) {
        if (path.empty() || asked) continue;
        pc::SpoolRequest rq{};
        rq.magic = pc::spool_magic;
        rq.call = pc::spool_call_stop;
        pc::SpoolReply rp{};
        asked = dev::ask(path, &rq, sizeof rq, &rp, sizeof rp) && rp.magic == pc::spool_magic;
    }
    if (!asked) return fail("the resident spooler does not answer on its socket");
    for (int waited = 0; waited < stop_wait_ms; waited += 10) {
        if (dev::lock_take(lk)) return 0;
        dev::pause_ms(10);
    }
    return fail("the resident spooler was asked to stop and has not stopped");
}

}  // namespace

static int program_main(int argc, char** argv) {
    if (int st = program_prologue(argc, argv, print_help); st >= 0) return st;
    if (argc == 2 && std::strcmp(argv[1], "--stop") == 0) return stop_resident();
    if (argc > 1) {
        std::fprintf(stderr, "PRINT: %s: unknown argument (see print.exe --help)\n",
                     pc::escape_text(argv[1], true).c_str());
        return 2;
    }
    std::string dir, run, why;
    if (pc::spool_queue_dir(dir, true, &why) != 0) return fail(why);
    int dir_fd = pc::spool_dir_open(dir, &why);
    if (dir_fd < 0) return fail(why);
    if (pc::spool_run_dir(run, true, &why) != 0) return fail(why);
    std::string sock = run + "/" + pc::spool_socket_name;

    // The lock lives with the queue: of two spoolers of one user (two
    // sessions, two runtime directories) only one owns a queue.
    int lk = dev::open_lock(dir_fd, pc::spool_lock_name, true);
    if (lk < 0) return fail(dir + "/" + pc::spool_lock_name + ": " + std::strerror(errno));
    if (!dev::lock_take(lk)) return 0;  // resident already
    // A spooler of an earlier release kept its lock and queue beside the
    // socket: while it lives it is the resident one; once it is gone, its
    // queue is taken over.
    int run_fd = -1;
    if (run != dir) {
        run_fd = pc::spool_dir_open(run, &why);
        if (run_fd < 0) return fail(why);
        if (printspool::runtime_spooler_lives(run_fd)) return 0;
    }

    long pace;
    char bad[160];
    if (pc::setting_number("SPOOL_PACE", 0, pace_max, default_pace, &pace, bad, sizeof bad) != 0)
        return fail(bad);
    printspool::ServerConfig cfg{-1, dir_fd, dir, run_fd, sock, pace, {}};
    // A relative printer file is taken from here, before the copy leaves.
    if (printspool::printer_setup(cfg.printer, why) != 0) return fail(why);
    int keep[] = {lk, dir_fd, run_fd};
    int word = -1;
    int pid = dev::resident_fork(keep, 3, &word);
    if (pid < 0) return fail(std::strerror(errno));
    if (pid > 0) {
        dev::close(lk);
        std::string said = dev::resident_word(word, pid);
        if (said == std::string(1, '\1')) return 0;
        return fail(said.empty() ? "the resident part could not start" : said);
    }
    // The resident copy.
    cfg.listen_fd = dev::listen_at(sock, why);
    if (cfg.listen_fd < 0) {
        dev::resident_tell(word, why);
        dev::resident_end(1);
    }
    // Made anew: whatever was there (a number left by a killed spooler, a
    // link) is never written through.
    dev::write_anew(dir_fd, pc::spool_pid_name, std::to_string(dev::process_id()) + "\n");
    dev::write_anew(dir_fd, pc::spool_where_name, sock + "\n");
    printspool::Server server;
    printspool::server_prepare(server, cfg);
    dev::resident_tell(word, "");
    int rc = printspool::server_run(server, cfg);
    dev::remove(dir_fd, pc::spool_where_name);
    dev::remove(dir_fd, pc::spool_pid_name);
    dev::resident_end(rc);
}

// Every way out of the program passes its machine's end.
int main(int argc, char** argv) {
    return program_end(program_main(argc, argv));
}
