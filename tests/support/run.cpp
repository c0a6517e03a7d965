#include "tests/support/run.h"

#include <fcntl.h>
#include <limits.h>
#include <grp.h>
#include <pwd.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace testsupport {

// Without TOOLKIT_BIN the path is relative, such as bin/selfsave. exec_child changes directory
// before it executes, so a run with cwd set needs an absolute TOOLKIT_BIN.
std::string program(const std::string& name) {
    const char* bin = std::getenv("TOOLKIT_BIN");
    return std::string(bin ? bin : "bin") + "/" + name;
}

std::string shell_quote(const std::string& text) {
    std::string q = "'";
    for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

static long long now_ms() {
    using namespace std::chrono;
    // The steady clock keeps deadlines right when the system time is changed.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The built programs as another user can reach them.  The build tree may
// lie below a directory only its owner can enter (a clone in root's home,
// or under mktemp -d), so a run with a uid takes the programs from a copy
// in a directory of its own that everyone may search, each copy with a
// mode the user may run whatever the umask of the build was.  Made once,
// removed at exit.
static std::string shared_bin;

static void shared_bin_remove() {
    std::error_code ec;
    if (!shared_bin.empty()) std::filesystem::remove_all(shared_bin, ec);
}

static const std::string& shared_bin_dir() {
    if (!shared_bin.empty()) return shared_bin;
    char tmpl[] = "/tmp/toolkit-bin-XXXXXX";
    if (!mkdtemp(tmpl) || chmod(tmpl, 0755) != 0) return shared_bin;
    std::string dir = tmpl;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(program(""), ec)) {
        if (!e.is_regular_file(ec)) continue;
        std::filesystem::path to = std::filesystem::path(dir) / e.path().filename();
        if (std::filesystem::copy_file(e.path(), to, ec)) chmod(to.c_str(), 0755);
    }
    shared_bin = dir;
    std::atexit(shared_bin_remove);
    return shared_bin;
}

// argv with a built program replaced by its reachable copy when the run
// changes user.
static std::vector<std::string> argv_for(const std::vector<std::string>& argv, const RunOptions& opt) {
    std::vector<std::string> a = argv;
    std::string bin = program("");
    if (opt.uid < 0 || a.empty() || a[0].compare(0, bin.size(), bin) != 0) return a;
    const std::string& dir = shared_bin_dir();
    if (!dir.empty()) a[0] = dir + "/" + a[0].substr(bin.size());
    return a;
}

// Runs in the forked child and never returns. A failed setup shows only as an exit status: 125 for
// the user, 126 for the directory, 127 for the program.
[[noreturn]] static void exec_child(const std::vector<std::string>& argv, const RunOptions& opt) {
    // putenv keeps the pointer it is given, hence the copy, which lives until exec replaces the
    // process.
    for (const std::string& e : opt.env) putenv(strdup(e.c_str()));  // "NAME" alone unsets
    if (opt.uid >= 0) {
        gid_t g = static_cast<gid_t>(opt.gid >= 0 ? opt.gid : opt.uid);
        // The groups go first: after setuid the process no longer has the privilege to change
        // them.
        if (setgroups(0, nullptr) != 0 || setgid(g) != 0 || setuid(static_cast<uid_t>(opt.uid)) != 0)
            _exit(125);
    }
    // Entered after the switch of user, so that user must be able to search the directory.
    if (!opt.cwd.empty() && chdir(opt.cwd.c_str()) != 0) _exit(126);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
}

// A program killed at its deadline by SIGKILL, signal 9, gives 128 + 9 = 137.
static int decode_status(int st) {
    if (WIFEXITED(st)) return WEXITSTATUS(st);
    if (WIFSIGNALED(st)) return 128 + WTERMSIG(st);
    return -1;
}

RunResult run(const std::vector<std::string>& given, const RunOptions& opt) {
    RunResult r;
    const std::vector<std::string> argv = argv_for(given, opt);
    int in[2], out[2], err[2];
    if (pipe(in) || pipe(out) || pipe(err)) return r;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
        setsid();  // no controlling terminal: the program sees plain pipes
        exec_child(argv, opt);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    signal(SIGPIPE, SIG_IGN);
    size_t written = 0;
    if (opt.input.empty()) close(in[1]), in[1] = -1;
    long long deadline = now_ms() + opt.timeout_ms;
    bool out_open = true, err_open = true;
    while (out_open || err_open) {
        pollfd p[3];
        int n = 0;
        if (out_open) p[n++] = {out[0], POLLIN, 0};
        if (err_open) p[n++] = {err[0], POLLIN, 0};
        if (in[1] >= 0) p[n++] = {in[1], POLLOUT, 0};
        long long left = deadline - now_ms();
        if (left <= 0) {
            r.timed_out = true;
            kill(pid, SIGKILL);
            break;
        }
        if (poll(p, static_cast<nfds_t>(n), static_cast<int>(left)) < 0 && errno != EINTR) break;
        for (int i = 0; i < n; ++i) {
            if (!p[i].revents) continue;
            if (p[i].fd == in[1]) {
                // No more than poll promises room for: a longer write would
                // block while the program waits for its output to be read.
                size_t piece = opt.input.size() - written;
                if (piece > PIPE_BUF) piece = PIPE_BUF;
                ssize_t w = write(in[1], opt.input.data() + written, piece);
                if (w > 0) written += static_cast<size_t>(w);
                if (w < 0 || written == opt.input.size()) close(in[1]), in[1] = -1;
                continue;
            }
            char buf[65536];
            ssize_t got = read(p[i].fd, buf, sizeof buf);
            if (got <= 0) {
                if (p[i].fd == out[0]) out_open = false; else err_open = false;
                continue;
            }
            (p[i].fd == out[0] ? r.out : r.err).append(buf, static_cast<size_t>(got));
        }
    }
    if (in[1] >= 0) close(in[1]);
    close(out[0]);
    close(err[0]);
    int st = 0;
    waitpid(pid, &st, 0);
    r.status = decode_status(st);
    return r;
}

// Keys are typed once the program reads them: it turns the terminal's echo
// off for that (single keys and line input alike).  Keys typed earlier would
// be echoed by the terminal itself, which no DOS program shows.  Waits at
// most two seconds, then types anyway.
static void wait_keys_wanted(int master, long long deadline) {
    long long until = now_ms() + 2000;
    if (until > deadline) until = deadline;
    termios t;
    while (tcgetattr(master, &t) == 0 && (t.c_lflag & ECHO) && now_ms() < until) usleep(2000);
}

RunResult run_pty(const std::vector<std::string>& given, const std::vector<PtyStep>& steps,
                  const RunOptions& opt) {
    RunResult r;
    const std::vector<std::string> argv = argv_for(given, opt);
    int master = -1;
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
    if (pid < 0) return r;
    if (pid == 0) {
        setenv("TERM", "xterm-256color", 0);
        exec_child(argv, opt);
    }
    long long deadline = now_ms() + opt.timeout_ms;
    size_t step = 0;
    size_t searched_from = 0;
    bool open = true;
    while (open) {
        while (step < steps.size()) {
            const PtyStep& s = steps[step];
            size_t at = s.wait_for.empty() ? searched_from : r.out.find(s.wait_for, searched_from);
            if (at == std::string::npos) break;
            searched_from = at + s.wait_for.size();
            if (!s.keys.empty()) {
                wait_keys_wanted(master, deadline);
                (void)!write(master, s.keys.data(), s.keys.size());
            }
            ++step;
        }
        long long left = deadline - now_ms();
        if (left <= 0) {
            r.timed_out = true;
            kill(pid, SIGKILL);
            break;
        }
        pollfd p{master, POLLIN, 0};
        int pr = poll(&p, 1, static_cast<int>(left));
        if (pr < 0 && errno != EINTR) break;
        if (pr > 0) {
            char buf[65536];
            ssize_t got = read(master, buf, sizeof buf);
            if (got <= 0) open = false;  // EIO once the child has gone
            else r.out.append(buf, static_cast<size_t>(got));
        }
    }
    close(master);
    int st = 0;
    waitpid(pid, &st, 0);
    r.status = decode_status(st);
    return r;
}

TempDir::TempDir() {
    // mkdtemp fills in the X's in place and makes the directory with mode 0700; another user gets
    // in only after a chmod.
    char tmpl[] = "/tmp/toolkit-test-XXXXXX";
    const char* made = mkdtemp(tmpl);
    path_ = made ? made : "/tmp";
}

TempDir::~TempDir() {
    std::error_code ec;
    // Restore write bits first so read-only fixtures can be removed.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // A directory gets its bits before the increment descends into it.
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    }
    std::filesystem::remove_all(path_, ec);
}

// rel must not start with a slash, as joining an absolute path would drop the temporary directory.
std::string TempDir::write(const std::string& rel, const std::string& content) const {
    std::filesystem::path p = std::filesystem::path(path_) / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
    return p.string();
}

// A file that cannot be opened reads as empty, which lets spool_log_says poll for a log not yet
// made.
std::string read_file(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Empty until useradd has succeeded; test_user and user_remove both go by that.
static std::string made_user;
static std::string made_home;

static void user_remove() {
    if (made_user.empty()) return;
    run({"/usr/sbin/userdel", made_user});
    std::error_code ec;
    std::filesystem::remove_all(made_home, ec);
}

bool test_user(TestUser* u, std::string* why) {
    if (geteuid() != 0) {
        *why = "needs root to make a second user";
        return false;
    }
    if (made_user.empty()) {
        // The process id keeps test processes running side by side apart: process 1234 makes
        // tkt1234.
        std::string name = "tkt" + std::to_string(getpid());
        char tmpl[] = "/tmp/toolkit-home-XXXXXX";
        const char* home = mkdtemp(tmpl);
        if (!home) {
            *why = "no temporary home directory";
            return false;
        }
        // Tests of other processes may be adding users too: useradd then
        // finds the password file locked and is tried again.
        int st = -1;
        // Up to 50 tries with a pause of 0.1 s after each failure, about 5 s of waiting in all.
        for (int k = 0; k < 50 && st != 0; ++k) {
            st = run({"/usr/sbin/useradd", "-M", "-N", "-g", "nogroup", "-d", home, "-s",
                      "/bin/false", name})
                     .status;
            if (st != 0) usleep(100000);
        }
        if (st != 0) {
            rmdir(home);
            *why = "useradd cannot make a user here";
            return false;
        }
        made_user = name;
        made_home = home;
        std::atexit(user_remove);
    }
    struct passwd* pw = getpwnam(made_user.c_str());
    if (!pw) {
        *why = "the user made is not known";
        return false;
    }
    // Repeated on every call, so a test that changed the home's owner or mode does not affect the
    // next.
    if (chown(made_home.c_str(), pw->pw_uid, pw->pw_gid) != 0 || chmod(made_home.c_str(), 0700) != 0) {
        *why = "cannot give the user its home";
        return false;
    }
    u->name = made_user;
    u->uid = static_cast<int>(pw->pw_uid);
    u->gid = static_cast<int>(pw->pw_gid);
    u->home = made_home;
    return true;
}

std::string unlisted_parent(const TestUser& u) {
    std::string perm = u.home + "/perm", inner = perm + "/inner";
    // mkdir's mode is cut by the umask, 0711 becoming 0700 under 077, so chmod sets it again.
    // EEXIST is accepted to let several tests call this.
    if ((mkdir(perm.c_str(), 0711) != 0 && errno != EEXIST) || chmod(perm.c_str(), 0711) != 0)
        return "";
    if ((mkdir(inner.c_str(), 0755) != 0 && errno != EEXIST) ||
        chown(inner.c_str(), static_cast<uid_t>(u.uid), static_cast<gid_t>(u.gid)) != 0)
        return "";
    return inner;
}

}  // namespace testsupport
