// dayfmt and queuectl wait for single keys with the terminal in raw mode.
// Whatever ends or stops them there, the shell gets its terminal back as it
// was, and after Ctrl-Z and fg the wait takes a key again without Enter and
// without echo.  Each test runs an interactive shell in its own tmux server.
#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/run.h"

namespace {

using testsupport::program;

// The fields of /proc/PID/stat after the command's name, from the state
// on; empty when the process is gone.  Read with read(2): a process that
// ends while it is read fails the read (ESRCH), which a stream would throw.
std::string stat_fields(pid_t pid) {
    int fd = ::open(("/proc/" + std::to_string(pid) + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return "";
    char buf[1024];
    ssize_t n = ::read(fd, buf, sizeof buf);
    ::close(fd);
    std::string all(buf, n > 0 ? static_cast<size_t>(n) : 0);
    size_t paren = all.rfind(')');
    return paren == std::string::npos ? "" : all.substr(paren + 1);
}

// Whether the process is in the foreground of its terminal: its process
// group (the 5th field of /proc/PID/stat) is the terminal's (the 8th).
bool foreground(pid_t pid) {
    std::istringstream rest(stat_fields(pid));
    std::string state;
    long ppid = 0, pgrp = 0, session = 0, tty = 0, tpgid = 0;
    rest >> state >> ppid >> pgrp >> session >> tty >> tpgid;
    return pgrp > 0 && pgrp == tpgid;
}

// Whether the process has ended: gone, or a zombie its parent has not
// reaped yet.  Either way it reads no more keys.
bool ended(pid_t pid) {
    std::istringstream rest(stat_fields(pid));
    std::string state;
    return !(rest >> state) || state == "Z";
}

void nap(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Asks reached() every 10 ms until it holds, for up to 30 seconds: the
// states waited for come within a second unless the machine is loaded.
template <class Reached>
bool eventually(Reached reached) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
        if (reached()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        nap(10);
    }
}

// A built program as a word typed at the shell: the checkout may lie
// below a directory whose name holds a blank or a quote.
std::string typed_program(const char* name) { return testsupport::shell_quote(program(name)); }

// One shell in a tmux server of its own, on a socket in a temporary directory.
class Shell {
  public:
    Shell() : socket_(dir_.path() + "/tmux.sock") {
        ok_ = tmux("new-session -d -x 80 -y 25 'env -i PATH=/usr/bin:/bin TERM=xterm "
                   "PS1=\"sh> \" bash --norc --noprofile -i'") == 0;
        ok_ = ok_ && wait_for("sh>");
    }
    ~Shell() { tmux("kill-server"); }
    bool ok() const { return ok_; }
    const std::string& dir() const { return dir_.path(); }

    int tmux(const std::string& args) const {
        std::string cmd = "tmux -S '" + socket_ + "' -f /dev/null " + args + " >/dev/null 2>&1";
        return std::system(cmd.c_str());
    }
    void type(const std::string& text) const { tmux("send-keys -l -- " + testsupport::shell_quote(text)); }
    void key(const std::string& name) const { tmux("send-keys " + name); }
    void line(const std::string& text) const {
        type(text);
        key("Enter");
    }
    std::string screen() const {
        std::string file = dir_.path() + "/screen";
        std::string cmd = "tmux -S '" + socket_ + "' capture-pane -p -S -200 > '" + file + "'";
        if (std::system(cmd.c_str()) != 0) return "";
        return testsupport::read_file(file);
    }
    // Waits until the screen shows text count times.
    bool wait_for(const std::string& text, int count = 1) const {
        return eventually([&] {
            std::string s = screen();
            int seen = 0;
            for (size_t at = 0; (at = s.find(text, at)) != std::string::npos; at += text.size())
                ++seen;
            return seen >= count;
        });
    }
    // The process the shell is running in the foreground now (its child).
    pid_t child() const {
        std::string file = dir_.path() + "/pane";
        std::string cmd = "tmux -S '" + socket_ + "' display -p '#{pane_pid}' > '" + file + "'";
        if (std::system(cmd.c_str()) != 0) return -1;
        long shell = 0;
        std::ifstream(file) >> shell;
        long pid = -1;
        eventually([&] {
            std::ifstream kids("/proc/" + std::to_string(shell) + "/task/" +
                               std::to_string(shell) + "/children");
            return static_cast<bool>(kids >> pid);
        });
        return static_cast<pid_t>(pid);
    }
    // Waits until the program in the pane (pid) holds the terminal as its
    // foreground and has it in raw mode (line buffering off).  The shell's
    // own line editor turns line buffering off too, but only while the
    // shell is in the foreground.
    bool wait_raw(pid_t pid) const {
        std::string file = dir_.path() + "/tty";
        std::string cmd = "tmux -S '" + socket_ + "' display -p '#{pane_tty}' > '" + file + "'";
        if (std::system(cmd.c_str()) != 0) return false;
        std::string tty;
        std::ifstream(file) >> tty;
        int fd = ::open(tty.c_str(), O_RDONLY | O_NOCTTY);
        if (fd < 0) return false;
        bool reached = eventually([&] {
            termios t{};
            return foreground(pid) && ::tcgetattr(fd, &t) == 0 && (t.c_lflag & ICANON) == 0;
        });
        ::close(fd);
        return reached;
    }
    // Waits until the program in the pane (pid) has ended.  Keys typed
    // before then may still be read by it: a read that finds keys waiting
    // takes them even when a signal that ends the process is on its way.
    bool wait_ended(pid_t pid) const { return eventually([&] { return ended(pid); }); }
    // From now on, what the pane's programs write to the terminal (and
    // what the terminal echoes) is copied to the file name in dir().
    bool record(const std::string& name) const {
        return tmux("pipe-pane -o 'cat >> \"" + dir_.path() + "/" + name + "\"'") == 0;
    }
    // The recording up to the first text, once that has come through.
    std::string recorded_until(const std::string& name, const std::string& text) const {
        std::string all;
        if (!eventually([&] {
                all = testsupport::read_file(dir_.path() + "/" + name);
                return all.find(text) != std::string::npos;
            }))
            return "(no " + text + " in the recording)";
        return all.substr(0, all.find(text));
    }
    // The shell's terminal modes, as stty shows them.
    std::string modes(int n) const {
        std::string file = dir_.path() + "/stty" + std::to_string(n);
        // The mark is typed with quotes in it, so that only the output of
        // the echo shows it whole: an echo of the typed line by the terminal
        // or by the shell, seen before the shell ran it, does not count.
        line("stty -a > " + file + "; echo stty-\"" + std::to_string(n) + "\"-done");
        if (!wait_for("stty-" + std::to_string(n) + "-done")) return "";
        return testsupport::read_file(file);
    }

  private:
    testsupport::TempDir dir_;
    std::string socket_;
    bool ok_ = false;
};

// The modes a shell's terminal has for typing lines.
void expect_cooked(const std::string& stty, const std::string& what) {
    std::istringstream words(stty);
    std::string w;
    int seen = 0;
    while (words >> w) {
        for (const char* bad : {"-icanon", "-echo", "-icrnl", "-ixon", "-isig"})
            EXPECT_NE(w, bad) << what << "\n" << stty;
        for (const char* good : {"icanon", "echo", "icrnl", "isig"}) seen += w == good;
    }
    EXPECT_EQ(seen, 4) << what << "\n" << stty;
}

const char dayfmt_wait[] = "Press a key";

// Ctrl-Z while the program (pid) waits raw: the shell's modes back while it
// is stopped; then fg, and the program holds the terminal raw again.
void stop_and_resume(const Shell& sh, pid_t pid, const std::string& what) {
    sh.key("C-z");
    ASSERT_TRUE(sh.wait_for("Stopped")) << what << "\n" << sh.screen();
    expect_cooked(sh.modes(1), "stopped " + what);
    sh.line("fg");
    ASSERT_TRUE(sh.wait_raw(pid)) << "not taken again after fg " << what << "\n" << sh.screen();
}

TEST(TerminalModes, GivenBackWhenAKeyWaitIsEndedBySignal) {
    Shell sh;
    ASSERT_TRUE(sh.ok()) << "tmux could not start a shell";
    const std::string dayfmt = typed_program("dayfmt") + " 1 5 1991";
    struct Case {
        const char* how;
        int sig;         // sent to the program, or 0
        const char* key; // typed at the terminal, or null
    } cases[] = {
        {"SIGTERM", SIGTERM, nullptr},
        {"SIGHUP", SIGHUP, nullptr},
        {"SIGINT", SIGINT, nullptr},
        {"Ctrl-C", 0, "C-c"},
        {"Ctrl-\\", 0, "C-\\\\"},
    };
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        sh.line(dayfmt);
        ASSERT_TRUE(sh.wait_for(dayfmt_wait, n)) << c.how << "\n" << sh.screen();
        pid_t pid = sh.child();
        ASSERT_GT(pid, 0) << c.how;
        ASSERT_TRUE(sh.wait_raw(pid)) << c.how;  // in the key wait
        if (c.sig) kill(pid, c.sig);
        if (c.key) sh.key(c.key);
        ASSERT_TRUE(sh.wait_ended(pid)) << c.how << "\n" << sh.screen();
        expect_cooked(sh.modes(n), c.how);
    }
    // Ended by timeout(1), as a script would.
    sh.line("timeout 2 " + dayfmt + "; echo timed\"\"-out");
    ASSERT_TRUE(sh.wait_for("timed-out")) << sh.screen();
    expect_cooked(sh.modes(++n), "timeout");
}

TEST(TerminalModes, AKeyWaitStoppedAndResumedTakesKeysRawAgain) {
    Shell sh;
    ASSERT_TRUE(sh.ok()) << "tmux could not start a shell";
    sh.line(typed_program("dayfmt") + " 1 5 1991");
    ASSERT_TRUE(sh.wait_for(dayfmt_wait)) << sh.screen();
    pid_t pid = sh.child();
    ASSERT_TRUE(sh.wait_raw(pid));
    stop_and_resume(sh, pid, "in a key wait");
    if (::testing::Test::HasFatalFailure()) return;
    // One key, no Enter: the listing goes on to its end, and the key is not
    // echoed.  The echo is looked for in what reaches the terminal from the
    // key on, up to the shell's next prompt: on the screen the listing
    // writes over it, and the rest of the screen holds the test's random
    // temporary names, which may have the key's letter in them.
    ASSERT_TRUE(sh.record("resumed"));
    sh.type("Q");
    ASSERT_TRUE(sh.wait_for("Saturday, January 05, 1991")) << sh.screen();
    ASSERT_TRUE(sh.wait_for("sh>", 4)) << sh.screen();
    std::string out = sh.recorded_until("resumed", "sh>");
    EXPECT_NE(out.find("Saturday, January 05, 1991"), std::string::npos) << out;
    EXPECT_EQ(out.find("Q"), std::string::npos) << out;
    expect_cooked(sh.modes(2), "after fg");
}

TEST(TerminalModes, LineInputGivesItBackAndTakesItAgainAfterFg) {
    Shell sh;
    ASSERT_TRUE(sh.ok()) << "tmux could not start a shell";
    const std::string prompt = "components:";
    sh.line("TOOLKIT_DRIVES=D=" + testsupport::shell_quote(sh.dir()) + " " + typed_program("pathpart"));
    ASSERT_TRUE(sh.wait_for(prompt)) << sh.screen();
    pid_t pid = sh.child();
    ASSERT_TRUE(sh.wait_raw(pid));
    // Ctrl-Z throws away keys the program has not read yet: it is typed
    // once the program has shown the line.
    sh.type("d:/ab");
    ASSERT_TRUE(sh.wait_for("d:/ab")) << sh.screen();
    stop_and_resume(sh, pid, "in line input");
    if (::testing::Test::HasFatalFailure()) return;
    // The line goes on raw: Left rubs out, Enter ends it without a line feed
    // being needed from the terminal's own line discipline.
    sh.type("x");
    sh.key("Left");
    sh.type("c");
    sh.key("Enter");
    ASSERT_TRUE(sh.wait_for("d:\\abc")) << sh.screen();
    ASSERT_TRUE(sh.wait_for(prompt, 2)) << sh.screen();
    ASSERT_TRUE(sh.wait_raw(pid));
    sh.type("zz");
    sh.key("C-c");
    ASSERT_TRUE(sh.wait_ended(pid)) << sh.screen();
    expect_cooked(sh.modes(2), "Ctrl-C in line input");
}

TEST(TerminalModes, QueuectlGivesItBackWhenKilledAtItsQuestion) {
    Shell sh;
    ASSERT_TRUE(sh.ok()) << "tmux could not start a shell";
    // A spool directory of its own, so that the spooler is not installed
    // and queuectl asks whether to install it.
    std::string env = "TOOLKIT_SPOOL_DIR=" + testsupport::shell_quote(sh.dir()) + " PATH=/usr/bin:/bin ";
    int n = 0;
    for (int sig : {SIGTERM, SIGHUP}) {
        ++n;
        sh.line(env + typed_program("queuectl"));
        ASSERT_TRUE(sh.wait_for("(Y/N)", n)) << sh.screen();
        pid_t pid = sh.child();
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(sh.wait_raw(pid));
        kill(pid, sig);
        ASSERT_TRUE(sh.wait_ended(pid)) << strsignal(sig) << "\n" << sh.screen();
        expect_cooked(sh.modes(n), strsignal(sig));
    }
    sh.line(env + "timeout 2 " + typed_program("queuectl") + "; echo timed\"\"-out");
    ASSERT_TRUE(sh.wait_for("timed-out")) << sh.screen();
    expect_cooked(sh.modes(++n), "timeout");
}

}  // namespace
