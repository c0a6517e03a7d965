// The resident spooler of the host, started for real in a temporary runtime
// directory and reached through the host machine's spooler calls.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/host/host_machine.h"
#include "platform/spool.h"
#include "platform/spool_wire.h"
#include "tests/support/run.h"
#include "tests/support/spool_session.h"

namespace {

std::string bin_dir() {
    const char* b = std::getenv("TOOLKIT_BIN");
    return b ? b : "bin";
}

using testsupport::nap;

// The DOS name of a host file on drive C:, the host's root.
std::string dos_name(const std::string& host) {
    std::string d = "C:" + host;
    for (char& c : d)
        if (c == '/') c = '\\';
    return d;
}

int submit(const std::string& host_file) {
    std::string n = dos_name(host_file);
    pc::SpoolPacket p{0, n.c_str()};
    return pc::spool_submit(&p);
}

std::vector<std::string> queue_names() {
    const char* q = nullptr;
    int n = pc::spool_queue(&q);
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) names.emplace_back(q + i * pc::spool_entry_size);
    return names;
}

// Waits for every child: how many did not exit with status 0.
int failed_children(const std::vector<pid_t>& kids) {
    int failed = 0;
    for (pid_t p : kids) {
        int st = 0;
        waitpid(p, &st, 0);
        failed += !(WIFEXITED(st) && WEXITSTATUS(st) == 0);
    }
    return failed;
}

class SpoolHost : public ::testing::Test {
  public:
    testsupport::TempDir run;    // the spooler's runtime directory
    testsupport::TempDir files;  // what is printed, and the printer's file
    std::string printer;

    void SetUp() override {
        pc::machine_use(pc::host_machine());
        printer = files.path() + "/printer.out";
        setenv("TOOLKIT_SPOOL_DIR", run.path().c_str(), 1);
        setenv("TOOLKIT_PRINTER", printer.c_str(), 1);
        setenv("TOOLKIT_SPOOL_PACE", "0", 1);
        setenv("PATH", bin_dir().c_str(), 1);
    }
    void TearDown() override { stop(SIGTERM); }

    void start(const char* pace) {
        setenv("TOOLKIT_SPOOL_PACE", pace, 1);
        ASSERT_EQ(pc::spool_install("PRINT.EXE"), 0);
        ASSERT_EQ(pc::spool_install_check(), pc::spool_installed);
    }
    pid_t pid() {
        std::ifstream f(run.path() + "/" + pc::spool_pid_name);
        long p = 0;
        f >> p;
        return static_cast<pid_t>(p);
    }
    std::string socket_path() { return run.path() + "/" + pc::spool_socket_name; }
    // Stops the spooler and waits (bounded) until it is gone.
    void stop(int sig) { testsupport::spool_stop(run.path(), sig); }
    std::string file(const std::string& name, size_t size, char fill) {
        return files.write(name, std::string(size, fill));
    }
    // Releases the hold the queue call takes and waits until all is printed.
    void drain() {
        for (int i = 0; i < 500; ++i) {
            int n = pc::spool_queue(nullptr);
            pc::spool_release();
            if (n == 0) return;
            nap(10);
        }
        FAIL() << "the queue did not drain";
    }
};

// A temporary directory whose every parent belongs to root or this user and
// is closed to other writers (a directory under /tmp never is): beside the
// built programs.
struct TrustedDir {
    std::string path;
    TrustedDir() {
        std::string t = bin_dir() + "/../spool-test-XXXXXX";
        path = mkdtemp(t.data()) ? t : "";
        chmod(path.c_str(), 0755);
    }
    ~TrustedDir() { testsupport::run({"/bin/rm", "-rf", path}); }
    std::string write(const std::string& name, const std::string& text, int mode = 0755) const {
        std::string f = path + "/" + name;
        std::ofstream(f) << text;
        chmod(f.c_str(), static_cast<mode_t>(mode));
        return f;
    }
};

TEST_F(SpoolHost, InstallCheckTellsWhetherThe83NameIsOnTheSearchPath) {
    EXPECT_EQ(pc::spool_install_check(), pc::spool_may_install);  // bin/print.exe
    TrustedDir other;
    ASSERT_FALSE(other.path.empty());
    other.write("print", "#!/bin/sh\n");  // a host "print" is no PRINT.EXE
    other.write("print.exe.old", "");      // nor is a name whose 8.3 alias is PRINT~1.OLD
    setenv("PATH", other.path.c_str(), 1);
    EXPECT_EQ(pc::spool_install_check(), pc::spool_may_not_install);
    EXPECT_EQ(pc::spool_install("PRINT.EXE"), -pc::start_err_not_found);
    other.write("Print.Com", "");
    EXPECT_EQ(pc::spool_install_check(), pc::spool_may_install);
    EXPECT_EQ(pc::spool_install("PRINT.COM"), -pc::start_err_not_executable);  // found, but no program
}

TEST_F(SpoolHost, AProgramIsRunOnlyWhereNoOtherUserCouldHavePutIt) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to give a file to another user";
    struct Case {
        int dir_mode;
        int file_mode;
        int owner;  // of the file; -1 this user
        bool trusted;
    } cases[] = {
        {0755, 0755, -1, true},     {0775, 0755, -1, false}, {0757, 0755, -1, false},
        {01777, 0755, -1, false},  {0755, 0775, -1, false}, {0755, 0757, -1, false},
        {0755, 0755, 54321, false},
    };
    for (const Case& c : cases) {
        TrustedDir d;
        ASSERT_FALSE(d.path.empty());
        std::string f = d.write("print.com", "", c.file_mode);
        if (c.owner >= 0) {
            ASSERT_EQ(chown(f.c_str(), static_cast<uid_t>(c.owner), 0), 0);
        }
        chmod(d.path.c_str(), static_cast<mode_t>(c.dir_mode));
        setenv("PATH", d.path.c_str(), 1);
        EXPECT_EQ(pc::spool_install_check(),
                  c.trusted ? pc::spool_may_install : pc::spool_may_not_install)
            << std::oct << c.dir_mode << " " << c.file_mode << " " << std::dec << c.owner;
        // Found and run, but it is no program; or passed over.
        EXPECT_EQ(pc::spool_install("PRINT.COM"),
                  c.trusted ? -pc::start_err_not_executable : -pc::start_err_not_found);
    }
    // Under a sticky directory open to all (/tmp), a directory of this user
    // closed to others is trusted; the sticky directory itself is not.
    files.write("print.com", "");
    chmod(files.path().c_str(), 0755);
    setenv("PATH", files.path().c_str(), 1);
    EXPECT_EQ(pc::spool_install("PRINT.COM"), -pc::start_err_not_executable);
    chmod(files.path().c_str(), 01777);
    EXPECT_EQ(pc::spool_install("PRINT.COM"), -pc::start_err_not_found);
    chmod(files.path().c_str(), 0700);
}

TEST_F(SpoolHost, PrintsEveryFileOnceInOrderAndStaysResidentOnASecondStart) {
    start("0");
    std::string a = files.write("A.TXT", "first\n");
    std::string b = files.write("B.TXT", "second\n");
    std::string c = files.write("C.TXT", "third\n");
    EXPECT_EQ(submit(a), 0);
    EXPECT_EQ(submit(b), 0);
    EXPECT_EQ(pc::spool_install("PRINT.EXE"), 0);  // already resident: no change
    EXPECT_EQ(submit(c), 0);
    drain();
    EXPECT_EQ(testsupport::read_file(printer), "first\nsecond\nthird\n");
}

TEST_F(SpoolHost, ACommandPrinterGetsEachFileAsOneJob) {
    // Each file is piped into its own run of the command; the names of the
    // queued files never reach the command line.
    std::string jobs = files.path() + "/jobs.out";
    setenv("TOOLKIT_PRINTER", ("|{ /bin/cat; echo '<end>'; } >> " + jobs).c_str(), 1);
    start("0");
    std::string a = files.write("A;TOUCH.TXT", "alpha\n");
    std::string b = files.write("B.TXT", "beta\n");
    EXPECT_EQ(submit(a), 0);
    EXPECT_EQ(submit(b), 0);
    drain();
    std::string want = "alpha\n<end>\nbeta\n<end>\n";
    for (int i = 0; i < 300 && testsupport::read_file(jobs) != want; ++i) nap(10);
    EXPECT_EQ(testsupport::read_file(jobs), want);
}

// Two host machines in one process, each over its own connection with
// its own last reply: the queue one was shown stays as it was shown while
// the other changes the queue and asks again.
TEST_F(SpoolHost, TwoHostMachinesKeepTheirOwnConnectionAndReply) {
    struct OwnHost {
        const pc::Machine* m = pc::host_machine_new();
        ~OwnHost() { pc::host_machine_delete(m); }
    } own_a, own_b;
    const pc::Machine* a = own_a.m;
    const pc::Machine* b = own_b.m;
    auto names = [](const char* q, int n) {
        std::vector<std::string> v;
        for (int i = 0; i < n; ++i) v.emplace_back(q + i * pc::spool_entry_size);
        return v;
    };
    auto submit_on = [](const pc::Machine* m, const std::string& host_file) {
        std::string n = dos_name(host_file);
        pc::SpoolPacket p{0, n.c_str()};
        return m->spool->submit(m, &p);
    };
    start("4000");  // slow enough that the first file is still queued
    std::string first = file("FIRST.TXT", 400000, 'x');
    std::string second = files.write("SECOND.TXT", "second\n");
    ASSERT_EQ(submit_on(a, first), 0);
    const char* qa = nullptr;
    int na = a->spool->queue(a, &qa);
    ASSERT_EQ(names(qa, na), std::vector<std::string>{dos_name(first)});
    ASSERT_EQ(submit_on(b, second), 0);
    ASSERT_EQ(b->spool->cancel(b, dos_name(first).c_str()), 0);
    const char* qb = nullptr;
    int nb = b->spool->queue(b, &qb);
    EXPECT_EQ(names(qb, nb), std::vector<std::string>{dos_name(second)});
    EXPECT_EQ(names(qa, na), std::vector<std::string>{dos_name(first)});
    EXPECT_EQ(a->spool->release(a), 0);
    EXPECT_EQ(b->spool->release(b), 0);
}

TEST_F(SpoolHost, HoldStopsThePrinterUntilReleased) {
    start("4000");
    std::string big = file("BIG.TXT", 400000, 'x');
    ASSERT_EQ(submit(big), 0);
    struct stat st {};
    for (int i = 0; i < 500 && (stat(printer.c_str(), &st) != 0 || st.st_size == 0); ++i) nap(10);
    ASSERT_GT(st.st_size, 0) << "printing never began";
    EXPECT_EQ(queue_names(), std::vector<std::string>{dos_name(big)});  // now held
    nap(100);  // let a write under way finish
    stat(printer.c_str(), &st);
    off_t held_at = st.st_size;
    nap(300);
    stat(printer.c_str(), &st);
    EXPECT_EQ(st.st_size, held_at) << "printed while held";
    EXPECT_EQ(pc::spool_release(), 0);
    for (int i = 0; i < 500 && st.st_size == held_at; ++i) nap(10), stat(printer.c_str(), &st);
    EXPECT_GT(st.st_size, held_at) << "did not resume after the release";
}

TEST_F(SpoolHost, CancelRemovesEveryMatchIncludingTheFileBeingPrinted) {
    start("1");
    std::vector<std::string> n;
    for (const char* f : {"A.TXT", "B.LOG", "c.txt", "D.TX", "EE.TXT"}) {
        n.push_back(file(f, 1000, 'y'));
        ASSERT_EQ(submit(n.back()), 0);
    }
    std::string pattern = dos_name(files.path()) + "\\?.TXT";
    EXPECT_EQ(pc::spool_cancel(pattern.c_str()), 0);
    EXPECT_EQ(queue_names(),
              (std::vector<std::string>{dos_name(n[1]), dos_name(n[3]), dos_name(n[4])}));
    EXPECT_EQ(pc::spool_cancel((dos_name(files.path()) + "\\*.*").c_str()), 0);
    EXPECT_TRUE(queue_names().empty());
    ASSERT_EQ(submit(n[0]), 0);
    EXPECT_EQ(pc::spool_cancel_all(), 0);
    EXPECT_TRUE(queue_names().empty());
}

TEST_F(SpoolHost, RefusesWhatItCannotQueue) {
    start("1");
    EXPECT_EQ(submit(files.path() + "/MISSING.TXT"), -2);
    EXPECT_EQ(submit(files.path() + "/NODIR/A.TXT"), -3);
    EXPECT_EQ(submit(files.path()), -5);  // a directory
    EXPECT_EQ(submit(files.write(std::string(60, 'D') + "/F.TXT", "x")), -12);
    std::string f = file("F.TXT", 100, 'z');
    for (int i = 0; i < pc::spool_queue_max; ++i) ASSERT_EQ(submit(f), 0) << i;
    EXPECT_EQ(submit(f), -8);
    EXPECT_EQ(queue_names().size(), static_cast<size_t>(pc::spool_queue_max));
}

TEST_F(SpoolHost, AnOutOfRangePaceIsRefusedAtStartNamingTheSetting) {
    for (const char* pace : {"99999999999999999999", "-5", "fast", "100000001"}) {
        testsupport::RunOptions opt;
        opt.env = {std::string("TOOLKIT_SPOOL_PACE=") + pace};
        auto r = testsupport::run({bin_dir() + "/print.exe"}, opt);
        EXPECT_NE(r.status, 0) << pace;
        EXPECT_NE(r.err.find("TOOLKIT_SPOOL_PACE="), std::string::npos) << pace << ": " << r.err;
        EXPECT_EQ(pc::spool_install_check(), pc::spool_may_install) << pace;
    }
}

int raw_connect(const std::string& path) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    int fd = socket(AF_UNIX, SOCK_SEQPACKET, 0);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return -1;
    }
    timeval tv{5, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    return fd;
}

// What the spooler answers one raw packet: the reply's code, or 1000 when
// it closed the connection instead.
int answer_to(const std::string& path, const void* data, size_t n) {
    int fd = raw_connect(path);
    if (fd < 0) return -1000;
    send(fd, data, n, MSG_NOSIGNAL);
    pc::SpoolReply rp{};
    ssize_t got = recv(fd, &rp, sizeof rp, 0);
    close(fd);
    return got == static_cast<ssize_t>(sizeof rp) ? rp.code : 1000;
}

TEST_F(SpoolHost, MalformedRequestsAreRefusedAndTheSpoolerLivesOn) {
    start("1");
    pc::SpoolRequest rq{};
    rq.magic = pc::spool_magic;
    rq.call = pc::spool_call_status;
    EXPECT_EQ(answer_to(socket_path(), &rq, sizeof rq), pc::spool_installed);
    EXPECT_EQ(answer_to(socket_path(), &rq, 7), 1000);  // short
    std::vector<char> big(sizeof rq + 100, 0);
    std::memcpy(big.data(), &rq, sizeof rq);
    EXPECT_EQ(answer_to(socket_path(), big.data(), big.size()), 1000);  // oversized
    pc::SpoolRequest bad = rq;
    bad.magic = 0x12345678;
    EXPECT_EQ(answer_to(socket_path(), &bad, sizeof bad), 1000);
    bad = rq;
    bad.call = 0x42;
    EXPECT_EQ(answer_to(socket_path(), &bad, sizeof bad), -1);  // function invalid
    bad = rq;
    bad.call = pc::spool_call_submit;
    std::memset(bad.dos_name, 'A', sizeof bad.dos_name);  // no terminator
    EXPECT_EQ(answer_to(socket_path(), &bad, sizeof bad), -1);
    bad.call = pc::spool_call_cancel;
    EXPECT_EQ(answer_to(socket_path(), &bad, sizeof bad), -1);
    EXPECT_EQ(pc::spool_install_check(), pc::spool_installed);
}

TEST_F(SpoolHost, ADeadSpoolerIsSeenAndANewOneTakesOverItsQueue) {
    start("1");
    std::string f = file("A.TXT", 100, 'a');
    ASSERT_EQ(submit(f), 0);
    struct stat st {};
    // Printing has begun once a byte reached the printer: the job is marked
    // as started before its first byte is written.
    for (int i = 0; i < 1000 && (stat(printer.c_str(), &st) != 0 || st.st_size < 1); ++i) nap(10);
    ASSERT_GE(st.st_size, 1) << "nothing printed within 10 s";
    stop(SIGKILL);  // leaves its socket behind
    EXPECT_EQ(pc::spool_install_check(), pc::spool_may_install);
    EXPECT_EQ(submit(f), pc::spool_gone);
    files.write("A.TXT", std::string(100, 'b'));  // what was queued is what prints
    start("0");
    EXPECT_EQ(submit(f), 0);
    drain();
    // The job cut off by the kill is printed again whole, then the new one.
    std::string out = testsupport::read_file(printer);
    ASSERT_GE(out.size(), 200u) << out;
    EXPECT_EQ(out.substr(out.size() - 200), std::string(100, 'a') + std::string(100, 'b'));
    EXPECT_LE(out.size(), 210u) << "more than the pace let out before the kill";
    std::string log = testsupport::read_file(run.path() + "/toolkit-print.log");
    EXPECT_NE(log.find("A.TXT: cut off mid-print before; printing it again from its start"),
              std::string::npos)
        << log;
}

TEST_F(SpoolHost, NothingInTheSpoolDirectoryIsReachedThroughASymbolicLink) {
    std::string victim = files.write("victim", "keep me\n");
    auto link = [&](const char* name) {
        return symlink(victim.c_str(), (run.path() + "/" + name).c_str()) == 0;
    };
    ASSERT_TRUE(link(pc::spool_lock_name));
    testsupport::RunResult r = testsupport::run({bin_dir() + "/print.exe"});
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find(pc::spool_lock_name), std::string::npos) << r.err;
    unlink((run.path() + "/" + pc::spool_lock_name).c_str());
    for (const char* n : {pc::spool_pid_name, pc::spool_log_name, pc::spool_index_name,
                          "toolkit-job.00000000", "toolkit-print.queue.new"})
        ASSERT_TRUE(link(n)) << n;
    start("0");
    std::string a = file("A.TXT", 10, 'a');
    EXPECT_EQ(submit(a), 0);
    drain();
    EXPECT_EQ(testsupport::read_file(printer), std::string(10, 'a'));
    EXPECT_EQ(testsupport::read_file(victim), "keep me\n");
    // The process id and the log are files of their own again.
    EXPECT_GT(pid(), 0);
    EXPECT_NE(testsupport::read_file(run.path() + "/" + pc::spool_log_name).find("A.TXT: printed"),
              std::string::npos);
}

TEST_F(SpoolHost, SilentConnectionsNeverLockOutAClient) {
    start("1");
    // More silent connections than the spooler serves at once.
    std::vector<int> silent;
    for (int i = 0; i < 140; ++i) {
        int fd = raw_connect(socket_path());
        if (fd >= 0) silent.push_back(fd);
    }
    EXPECT_EQ(silent.size(), 140u);
    EXPECT_EQ(pc::spool_install_check(), pc::spool_installed);
    EXPECT_EQ(submit(file("A.TXT", 10, 'a')), 0);
    // A silent one is closed after a few seconds: recv sees the end.
    timeval tv{10, 0};
    setsockopt(silent.back(), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    char c;
    EXPECT_EQ(recv(silent.back(), &c, 1, 0), 0) << "a silent connection stayed open";
    for (int fd : silent) close(fd);
    EXPECT_EQ(queue_names().size(), 1u);
}

TEST_F(SpoolHost, ThirtyTwoProcessesAtOnceFillTheQueueExactly) {
    start("1");
    std::vector<std::string> names;
    for (int i = 0; i < pc::spool_queue_max; ++i)
        names.push_back(file("F" + std::to_string(i) + ".TXT", 200, 'f'));
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> kids;
    for (const std::string& n : names) {
        pid_t p = fork();
        if (p == 0) {
            close(go[1]);
            char c;
            (void)!read(go[0], &c, 1);  // all start together when the pipe closes
            _exit(submit(n) == 0 ? 0 : 1);
        }
        kids.push_back(p);
    }
    close(go[0]);
    close(go[1]);
    EXPECT_EQ(failed_children(kids), 0);
    std::vector<std::string> q = queue_names();
    std::set<std::string> want, got(q.begin(), q.end());
    for (const std::string& n : names) want.insert(dos_name(n));
    EXPECT_EQ(q.size(), names.size());
    EXPECT_EQ(got, want);
    EXPECT_EQ(submit(names[0]), -8);
}

TEST_F(SpoolHost, AnotherUserIsRefused) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to act as a second user";
    const std::string user = "tkspool" + std::to_string(getpid() % 100000);
    if (testsupport::run({"/usr/sbin/useradd", "-M", "-N", "-s", "/bin/false", user}).status != 0)
        GTEST_SKIP() << "useradd cannot create a second user here";
    struct Cleanup {
        std::string u;
        ~Cleanup() { testsupport::run({"/usr/sbin/userdel", u}); }
    } cleanup{user};
    testsupport::RunResult id = testsupport::run({"/usr/bin/id", "-u", user});
    uid_t other = static_cast<uid_t>(std::stoul(id.out));
    start("1");
    // 0: refused at the directory; 1: connected but refused by the spooler;
    // 2: answered (the fault).
    auto probe = [&]() {
        pid_t p = fork();
        if (p == 0) {
            if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(other) != 0) _exit(9);
            pc::SpoolRequest rq{};
            rq.magic = pc::spool_magic;
            int fd = raw_connect(socket_path());
            if (fd < 0) _exit(0);
            send(fd, &rq, sizeof rq, MSG_NOSIGNAL);
            pc::SpoolReply rp{};
            _exit(recv(fd, &rp, sizeof rp, 0) == static_cast<ssize_t>(sizeof rp) ? 2 : 1);
        }
        int st = 0;
        waitpid(p, &st, 0);
        return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    };
    EXPECT_EQ(probe(), 0);
    // Opened up by hand, the socket still serves its own user only.
    chmod(run.path().c_str(), 0755);
    chmod(socket_path().c_str(), 0777);
    EXPECT_EQ(probe(), 1);
    // Its own user's programs do not trust a directory others can enter.
    EXPECT_EQ(pc::spool_install_check(), pc::spool_may_install);
    chmod(run.path().c_str(), 0700);
    EXPECT_EQ(pc::spool_install_check(), pc::spool_installed);
}

// A copy that fits on the disk when the new index does not: the client is
// not told that its file is queued, since the queue on the disk lacks it.
TEST_F(SpoolHost, AFileIsNeverReportedQueuedWhenTheIndexCannotBeWritten) {
    std::string dir = run.path() + "/small";
    testsupport::SmallDisk disk(dir);
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    setenv("TOOLKIT_SPOOL_DIR", dir.c_str(), 1);
    start("1");
    std::string a = file("A.TXT", 100, 'a'), b = file("B.TXT", 100, 'b');
    ASSERT_EQ(submit(a), 0);
    // The disk full but for one page: room for B's copy, none for a new index.
    std::string filler = dir + "/filler";
    int fd = open(filler.c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    std::string page(4096, 'f');
    off_t total = 0;
    for (ssize_t w; (w = write(fd, page.data(), page.size())) > 0;) total += w;
    off_t pages = (total + 4095) / 4096;
    ASSERT_EQ(ftruncate(fd, (pages - 1) * 4096), 0);
    close(fd);
    EXPECT_EQ(submit(b), -pc::dos_err_disk_full);
    EXPECT_EQ(queue_names(), std::vector<std::string>{dos_name(a)});
    std::string listing = testsupport::run({"/bin/ls", "-A", dir}).out;
    EXPECT_EQ(listing.find("toolkit-job.00000001"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("toolkit-new."), std::string::npos) << listing;
    EXPECT_NE(testsupport::read_file(dir + "/" + pc::spool_log_name)
                  .find("B.TXT: not queued after all, the queue's index could not be written"),
              std::string::npos);
    // Room again: B is taken, and both are in the index a new spooler reads.
    unlink(filler.c_str());
    EXPECT_EQ(submit(b), 0);
    EXPECT_EQ(queue_names(), (std::vector<std::string>{dos_name(a), dos_name(b)}));
    testsupport::spool_stop(dir, SIGKILL);
    start("1");
    EXPECT_EQ(queue_names(), (std::vector<std::string>{dos_name(a), dos_name(b)}));
    testsupport::spool_stop(dir);
}

// Two sessions of one user: two runtime directories, one queue in the
// state directory.  One spooler owns the queue; a program of either
// session reaches it; when the session whose runtime directory holds its
// socket ends, a spooler started from the other takes the queue over.
TEST_F(SpoolHost, TwoSessionsShareOneQueueAndOneSpooler) {
    testsupport::TempDir state, one, two;
    unsetenv("TOOLKIT_SPOOL_DIR");
    setenv("XDG_STATE_HOME", state.path().c_str(), 1);
    const std::string queue = state.path() + "/toolkit-spool";
    auto session = [&](const testsupport::TempDir& d) {
        setenv("XDG_RUNTIME_DIR", d.path().c_str(), 1);
    };
    auto owner = [&]() {
        long p = 0;
        std::ifstream(queue + "/" + pc::spool_pid_name) >> p;
        return static_cast<pid_t>(p);
    };
    session(one);
    start("1");
    pid_t first = owner();
    ASSERT_GT(first, 0);
    EXPECT_EQ(submit(file("A.TXT", 5000, 'a')), 0);
    session(two);
    EXPECT_EQ(pc::spool_install_check(), pc::spool_installed);  // the first session's
    EXPECT_EQ(pc::spool_install("PRINT.EXE"), 0);         // and no second one
    EXPECT_EQ(owner(), first);
    struct stat st {};
    EXPECT_NE(lstat((two.path() + "/" + pc::spool_socket_name).c_str(), &st), 0);
    EXPECT_EQ(submit(file("B.TXT", 10, 'b')), 0);
    session(one);
    std::vector<std::string> both = {dos_name(files.path() + "/A.TXT"),
                                     dos_name(files.path() + "/B.TXT")};
    EXPECT_EQ(queue_names(), both);
    // The first session ends: its runtime directory is emptied.
    unlink((one.path() + "/" + pc::spool_socket_name).c_str());
    for (int i = 0; i < 300 && kill(first, 0) == 0; ++i) nap(10);
    EXPECT_NE(kill(first, 0), 0) << "the spooler outlived its socket";
    session(two);
    EXPECT_EQ(pc::spool_install_check(), pc::spool_may_install);
    start("0");
    EXPECT_NE(owner(), first);
    EXPECT_EQ(lstat((two.path() + "/" + pc::spool_socket_name).c_str(), &st), 0);
    drain();
    EXPECT_EQ(testsupport::read_file(printer).substr(0, 1), "a");
    std::string out = testsupport::read_file(printer);
    EXPECT_EQ(out.substr(out.size() - 5010), std::string(5000, 'a') + std::string(10, 'b'));
    stop(SIGTERM);
    for (int i = 0; i < 300 && kill(owner(), 0) == 0; ++i) nap(10);
    unsetenv("XDG_STATE_HOME");
    unsetenv("XDG_RUNTIME_DIR");
}

// An earlier release kept the whole queue beside the socket, in the
// runtime directory: while its spooler lives it stays the resident one;
// once it is gone, the next spooler takes its queue over, in order.
TEST_F(SpoolHost, AQueueLeftBesideTheSocketIsTakenOver) {
    testsupport::TempDir state;
    start("1");  // everything in the one directory, as the earlier release kept it
    std::string a = file("A.TXT", 50, 'a'), b = file("B.TXT", 50, 'b');
    ASSERT_EQ(submit(a), 0);
    ASSERT_EQ(submit(b), 0);
    pid_t earlier = pid();
    unsetenv("TOOLKIT_SPOOL_DIR");
    setenv("XDG_RUNTIME_DIR", run.path().c_str(), 1);
    setenv("XDG_STATE_HOME", state.path().c_str(), 1);
    const std::string queue = state.path() + "/toolkit-spool";
    // It lives: a start changes nothing, and it still answers.
    EXPECT_EQ(pc::spool_install("PRINT.EXE"), 0);
    EXPECT_EQ(pc::spool_install_check(), pc::spool_installed);
    EXPECT_EQ(kill(earlier, 0), 0);
    struct stat st {};
    EXPECT_NE(lstat((queue + "/" + pc::spool_pid_name).c_str(), &st), 0) << "a second spooler";
    testsupport::spool_stop(run.path(), SIGKILL);
    start("0");
    drain();
    std::string out = testsupport::read_file(printer);
    ASSERT_GE(out.size(), 100u) << out;
    EXPECT_EQ(out.substr(out.size() - 100), std::string(50, 'a') + std::string(50, 'b'));
    EXPECT_LE(out.size(), 110u) << "more than the pace let out before the kill";
    EXPECT_NE(testsupport::read_file(queue + "/" + pc::spool_log_name)
                  .find("2 files taken over from the queue an earlier spooler left"),
              std::string::npos);
    std::string left = testsupport::run({"/bin/ls", "-A", run.path()}).out;
    EXPECT_EQ(left.find(pc::spool_index_name), std::string::npos) << left;
    EXPECT_EQ(left.find(pc::spool_job_prefix), std::string::npos) << left;
    testsupport::spool_stop(queue);
    unsetenv("XDG_STATE_HOME");
    unsetenv("XDG_RUNTIME_DIR");
}

// A queue directory is used only when it is a real directory of this user
// closed to everyone else; neither the spooler nor its clients take another.
TEST_F(SpoolHost, AQueueDirectoryNotTheUsersOwnIsRefused) {
    testsupport::TempDir state, runtime, elsewhere;
    const std::string queue = state.path() + "/toolkit-spool";
    struct Case {
        const char* what;
        std::function<bool()> make;
    } cases[] = {
        {"a symbolic link", [&] { return symlink(elsewhere.path().c_str(), queue.c_str()) == 0; }},
        {"open to others", [&] { return mkdir(queue.c_str(), 0755) == 0 && chmod(queue.c_str(), 0755) == 0; }},
        {"a file", [&] { return !files.write("q", "").empty() && rename((files.path() + "/q").c_str(), queue.c_str()) == 0; }},
        {"another user's", [&] {
             return geteuid() == 0 && mkdir(queue.c_str(), 0700) == 0 && chown(queue.c_str(), 54321, 54321) == 0;
         }},
    };
    for (const Case& c : cases) {
        testsupport::run({"/bin/rm", "-rf", queue});
        if (!c.make()) {
            EXPECT_STREQ(c.what, "another user's") << "could not make " << c.what;
            continue;
        }
        testsupport::RunOptions o;
        o.env = {"TOOLKIT_SPOOL_DIR", "XDG_STATE_HOME=" + state.path(),
                 "XDG_RUNTIME_DIR=" + runtime.path()};
        auto r = testsupport::run({bin_dir() + "/print.exe"}, o);
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_NE(r.err.find(queue + ": "), std::string::npos) << c.what << ": " << r.err;
        struct stat st {};
        EXPECT_NE(lstat((runtime.path() + "/" + pc::spool_socket_name).c_str(), &st), 0)
            << c.what << ": a spooler started";
        EXPECT_EQ(testsupport::run({"/bin/ls", "-A", elsewhere.path()}).out, "") << c.what;
    }
    testsupport::run({"/bin/rm", "-rf", queue});
}

// What the resident spooler asked of the system, in order, as strace saw
// it: each copy taken into the queue ("take"), each flush of the new index
// ("data"), its rename ("index"), each flush of the directory ("dir") and
// each answer sent ("answer").
std::vector<std::string> disk_and_answers(const std::string& trace) {
    std::vector<std::string> ev;
    std::istringstream in(testsupport::read_file(trace));
    for (std::string line; std::getline(in, line);) {
        if (line.find("renameat(") != std::string::npos && line.find("\"toolkit-new.") != std::string::npos)
            ev.push_back("take");
        else if (line.find("fdatasync(") != std::string::npos)
            ev.push_back("data");
        else if (line.find("\"toolkit-print.queue.new\"") != std::string::npos)
            ev.push_back("index");
        else if (line.find(" fsync(") != std::string::npos)
            ev.push_back("dir");
        else if (line.find("sendto(") != std::string::npos || line.find("sendmsg(") != std::string::npos)
            ev.push_back("answer");
    }
    return ev;
}

TEST_F(SpoolHost, EveryChangeIsOnTheDiskBeforeItsClientIsAnswered) {
    if (access("/usr/bin/strace", X_OK) != 0) GTEST_SKIP() << "strace is not installed";
    std::string trace = files.path() + "/trace";
    setenv("TOOLKIT_SPOOL_PACE", "1", 1);
    pid_t tracer = fork();
    if (tracer == 0) {
        execl("/usr/bin/strace", "strace", "-f", "-qq", "-o", trace.c_str(), "-e",
              "trace=fdatasync,fsync,renameat,renameat2,rename,sendto,sendmsg",
              (bin_dir() + "/print.exe").c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(tracer, 0);
    for (int i = 0; i < 500 && pc::spool_install_check() != pc::spool_installed; ++i) nap(10);
    ASSERT_EQ(pc::spool_install_check(), pc::spool_installed);
    // Submits from several processes at once, then a cancel.
    std::vector<pid_t> kids;
    for (int k = 0; k < 4; ++k) {
        std::string f = file("F" + std::to_string(k) + ".TXT", 100, 'f');
        pid_t p = fork();
        if (p == 0) _exit(submit(f) == 0 ? 0 : 1);
        kids.push_back(p);
    }
    EXPECT_EQ(failed_children(kids), 0);
    EXPECT_EQ(pc::spool_cancel((dos_name(files.path()) + "\\F3.TXT").c_str()), 0);
    stop(SIGTERM);
    int st = 0;
    waitpid(tracer, &st, 0);
    std::vector<std::string> ev = disk_and_answers(trace);
    std::string seen;
    for (const std::string& e : ev) seen += e + " ";
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "take"), 4) << seen;
    // After each change, before the next answer: the index's bytes, then
    // its rename, then the directory (which holds the renames of the copies).
    int changes = 0;
    for (size_t i = 0; i < ev.size(); ++i) {
        if (ev[i] != "take") continue;
        ++changes;
        size_t a = std::find(ev.begin() + static_cast<long>(i), ev.end(), "answer") - ev.begin();
        ASSERT_LT(a, ev.size()) << "no answer after a submit: " << seen;
        const char* want[] = {"data", "index", "dir"};
        size_t w = 0;
        for (size_t k = i + 1; k < a && w < 3; ++k)
            if (ev[k] == want[w]) ++w;
        EXPECT_EQ(w, 3u) << "answered before the index was on the disk: " << seen;
    }
    EXPECT_EQ(changes, 4) << seen;
    // The cancel's answer too: the last answer follows an index written out.
    size_t last = ev.size();
    while (last > 0 && ev[last - 1] != "answer") --last;
    ASSERT_GT(last, 3u) << seen;
    EXPECT_EQ(std::vector<std::string>(ev.begin() + static_cast<long>(last) - 4,
                                       ev.begin() + static_cast<long>(last)),
              (std::vector<std::string>{"data", "index", "dir", "answer"}))
        << seen;
}

TEST(SpoolNames, DosWildcardRules) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"C:\\DIR\\*.TXT", "c:\\dir\\a.txt", true},
        {"C:\\DIR\\*.TXT", "C:\\DIR\\A.TX", false},
        {"C:\\DIR\\*.TXT", "C:\\OTHER\\A.TXT", false},
        {"C:\\DIR\\*.TXT", "C:\\DIR\\SUB\\A.TXT", false},
        {"C:\\DIR\\?.TXT", "C:\\DIR\\AB.TXT", false},
        {"C:\\DIR\\AB?.*", "C:\\DIR\\AB", true},  // ? also stands for nothing at the end
        {"C:\\DIR\\*", "C:\\DIR\\README", true},
        {"C:\\DIR\\*", "C:\\DIR\\README.TXT", false},  // * alone means no extension
        {"C:\\DIR\\*.*", "C:\\DIR\\README", true},
        {"C:\\DIR\\REP*RT.DOC", "C:\\DIR\\REPXYZ.DOC", true},  // after * nothing counts
        {"C:\\DIR\\A.TXT", "C:\\DIR\\A.TXT", true},
        {"C:\\DIR\\A.TXT", "C:\\DIR\\B.TXT", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pc::spool_name_matches(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

}  // namespace

namespace {

// What a restart keeps.  The jobs are queued behind a printer that is not
// ready (a FIFO nobody reads), so that none has begun when the spooler
// stops; the next spooler prints to the printer file.
class SpoolRestart : public SpoolHost {
  public:
    std::string fifo;
    std::vector<std::string> jobs;  // each job's bytes, in the order queued
    std::string queue_dir() { return run.path(); }
    std::string index() { return run.path() + "/" + pc::spool_index_name; }
    std::string log() { return testsupport::read_file(run.path() + "/" + pc::spool_log_name); }

    // Queues n jobs that do not print, then stops the spooler.
    void queue_stopped(int n) {
        fifo = files.path() + "/not-ready.fifo";
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        setenv("TOOLKIT_PRINTER", fifo.c_str(), 1);
        start("0");
        for (int i = 0; i < n; ++i) {
            jobs.push_back("job " + std::to_string(i) + " " + std::string(100 + i, 'a' + i) + "\n");
            std::string f = files.write("J" + std::to_string(i) + ".TXT", jobs.back());
            ASSERT_EQ(submit(f), 0);
        }
        ASSERT_TRUE(testsupport::spool_log_says(queue_dir(), "printer not ready"));
        stop(SIGTERM);
        setenv("TOOLKIT_PRINTER", printer.c_str(), 1);
    }
    std::string all_jobs() {
        std::string s;
        for (const std::string& j : jobs) s += j;
        return s;
    }
    // The index's bytes, changed in place.
    void patch(size_t at, std::uint32_t value) {
        std::fstream f(index(), std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(at));
        f.write(reinterpret_cast<const char*>(&value), sizeof value);
    }
    std::uint32_t word(size_t at) {
        std::string s = testsupport::read_file(index());
        std::uint32_t v = 0;
        if (s.size() >= at + 4) std::memcpy(&v, s.data() + at, 4);
        return v;
    }
};

// The index of this release: a header of 4 words and the fault's text
// (256 bytes), then records of the entry (64 bytes), the number, the state.
constexpr size_t index_head = 16 + 256, record_size = 72;

TEST_F(SpoolRestart, EveryDamageOfTheIndexLosesNoJobAndIsTold) {
    struct Damage {
        const char* what;
        const char* logged;  // the reason the log gives
        std::function<void(SpoolRestart&)> make;
    } damages[] = {
        {"cut to 150 bytes", "it is cut short",
         [](SpoolRestart& t) { ASSERT_EQ(truncate(t.index().c_str(), 150), 0); }},
        {"cut after its second record", "it is cut short",
         [](SpoolRestart& t) {
             ASSERT_EQ(truncate(t.index().c_str(), index_head + 2 * record_size + 30), 0);
         }},
        {"garbage", "it is not a queue index",
         [](SpoolRestart& t) {
             std::string g;
             for (int i = 0; i < 700; ++i) g += static_cast<char>(i * 37 + 11);
             std::ofstream(t.index(), std::ios::binary | std::ios::trunc) << g;
         }},
        {"empty", "it is empty",
         [](SpoolRestart& t) { ASSERT_EQ(truncate(t.index().c_str(), 0), 0); }},
        {"removed", "it is missing", [](SpoolRestart& t) { ASSERT_EQ(unlink(t.index().c_str()), 0); }},
        {"replaced by a link", "it is a symbolic link",
         [](SpoolRestart& t) {
             std::string other = t.files.write("elsewhere", testsupport::read_file(t.index()));
             ASSERT_EQ(unlink(t.index().c_str()), 0);
             ASSERT_EQ(symlink(other.c_str(), t.index().c_str()), 0);
         }},
        {"a record count of 0xffffffff", "it claims 4294967295 records",
         [](SpoolRestart& t) { t.patch(4, 0xffffffffu); }},
        {"two records with one number", "two records have the number",
         [](SpoolRestart& t) { t.patch(index_head + record_size + 64, t.word(index_head + 64)); }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        jobs.clear();
        unlink(printer.c_str());
        unlink((run.path() + "/" + pc::spool_log_name).c_str());
        unlink((files.path() + "/not-ready.fifo").c_str());
        queue_stopped(5);
        d.make(*this);
        start("0");
        // Told once to a caller that shows it, and in the log.
        char why[256];
        EXPECT_EQ(pc::spool_fault(why, sizeof why) & pc::spool_state_rebuilt,
                  pc::spool_state_rebuilt);
        EXPECT_EQ(pc::spool_fault(why, sizeof why) & pc::spool_state_rebuilt, 0);
        drain();
        EXPECT_EQ(testsupport::read_file(printer), all_jobs());
        std::string l = log();
        EXPECT_NE(l.find(std::string("the queue's index could not be read (") + d.logged),
                  std::string::npos)
            << l;
        EXPECT_NE(l.find("5 files queued again from their copies, in order"), std::string::npos)
            << l;
        EXPECT_EQ(l.find("dropped"), std::string::npos) << l;
        stop(SIGTERM);
        unlink(index().c_str());
    }
}

// An index and copies as an earlier release left them (its header of three
// words, copies named by their number alone) are read as before.
TEST_F(SpoolRestart, AQueueOfTheEarlierReleaseIsPrintedInOrder) {
    queue_stopped(3);
    std::string s = testsupport::read_file(index());
    ASSERT_GE(s.size(), index_head + 3 * record_size);
    std::string old = s.substr(0, 12) + s.substr(index_head);
    std::uint32_t magic = 0x51505354;
    std::memcpy(old.data(), &magic, 4);
    std::ofstream(index(), std::ios::binary | std::ios::trunc) << old;
    for (int i = 0; i < 3; ++i) {
        std::uint32_t seq;
        std::memcpy(&seq, old.data() + 12 + i * record_size + 64, 4);
        char num[32];
        std::snprintf(num, sizeof num, "%s%08x", pc::spool_job_prefix, seq);
        std::string dir = run.path() + "/";
        std::istringstream names(testsupport::run({"/bin/ls", dir}).out);
        std::string found;
        for (std::string n; std::getline(names, n);)
            if (n.rfind(std::string(num) + ".", 0) == 0) found = n;
        ASSERT_FALSE(found.empty());
        ASSERT_EQ(rename((dir + found).c_str(), (dir + num).c_str()), 0);
    }
    start("0");
    drain();
    EXPECT_EQ(testsupport::read_file(printer), all_jobs());
    EXPECT_EQ(log().find("could not be read"), std::string::npos) << log();
}

// A hold (by the queue call, as queuectl's H leaves it) and a hold after a
// printer failure outlive the spooler; a job that never began is not said
// to be cut off.
TEST_F(SpoolRestart, AHoldOutlivesARestartAndNothingUnbegunIsCutOff) {
    queue_stopped(2);
    setenv("TOOLKIT_PRINTER", fifo.c_str(), 1);
    start("0");
    ASSERT_EQ(pc::spool_queue(nullptr), 2);  // held, not released
    stop(SIGTERM);
    setenv("TOOLKIT_PRINTER", printer.c_str(), 1);
    start("0");
    nap(400);
    EXPECT_EQ(testsupport::read_file(printer), "") << "printed while held";
    EXPECT_NE(log().find("started, 2 files in the queue, held"), std::string::npos) << log();
    EXPECT_EQ(log().find("cut off"), std::string::npos) << log();
    drain();
    EXPECT_EQ(testsupport::read_file(printer), all_jobs());

    // The printer fails: held with its reason, over a restart, until a retry.
    std::string f = files.write("F.TXT", "after the failure\n");
    setenv("TOOLKIT_PRINTER", "|echo out of paper >&2; exit 3", 1);
    stop(SIGTERM);
    start("0");
    ASSERT_EQ(submit(f), 0);
    ASSERT_TRUE(testsupport::spool_log_says(queue_dir(), "F.TXT: not printed, the queue is held"));
    stop(SIGKILL);
    setenv("TOOLKIT_PRINTER", printer.c_str(), 1);
    start("0");
    nap(400);
    char why[256];
    EXPECT_EQ(pc::spool_fault(why, sizeof why) & pc::spool_state_failed, pc::spool_state_failed);
    EXPECT_NE(std::string(why).find("out of paper"), std::string::npos) << why;
    EXPECT_EQ(testsupport::read_file(printer), all_jobs()) << "printed while held";
    EXPECT_EQ(log().find("cut off"), std::string::npos) << log();
    ASSERT_EQ(pc::spool_retry(), 0);
    drain();
    EXPECT_EQ(testsupport::read_file(printer), all_jobs() + "after the failure\n");
}

// A command that has read the whole job and not ended: the queue waits and
// says why; killed then, the next spooler prints the job again and says that
// it may have printed already.  A job cut off earlier is "cut off".
TEST_F(SpoolRestart, AKillAfterThePrinterHadAllOfAJobIsLoggedAsMayHavePrinted) {
    std::string got = files.path() + "/got", group = files.path() + "/group";
    setenv("TOOLKIT_PRINTER", ("|echo $$ > " + group + "; /bin/cat > " + got + "; /bin/sleep 30").c_str(), 1);
    start("0");
    std::string f = files.write("W.TXT", std::string(3000, 'w'));
    ASSERT_EQ(submit(f), 0);
    char why[256] = "";
    int st = 0;
    for (int i = 0; i < 500 && !(st & pc::spool_state_waiting); ++i, nap(10))
        st = pc::spool_fault(why, sizeof why);
    EXPECT_EQ(st, pc::spool_state_waiting);
    EXPECT_NE(std::string(why).find("has the whole file and has not ended"), std::string::npos)
        << why;
    EXPECT_TRUE(testsupport::read_file(got) == std::string(3000, 'w'));
    stop(SIGKILL);
    setenv("TOOLKIT_PRINTER", printer.c_str(), 1);
    start("0");
    drain();
    EXPECT_TRUE(testsupport::read_file(printer) == std::string(3000, 'w'));
    EXPECT_NE(log().find("W.TXT: may have printed already"), std::string::npos) << log();
    EXPECT_EQ(log().find("cut off"), std::string::npos) << log();
    long g = 0;
    std::ifstream(group) >> g;
    if (g > 0) kill(static_cast<pid_t>(-g), SIGKILL);  // the killed spooler's command
}

// print.exe --stop ends the resident spooler, keeping its queue; with none
// resident it does nothing.
TEST_F(SpoolRestart, StopEndsTheSpoolerAndKeepsTheQueue) {
    queue_stopped(2);
    start("0");
    auto r = testsupport::run({bin_dir() + "/print.exe", "--stop"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(pc::spool_install_check(), pc::spool_may_install) << "still resident";
    EXPECT_NE(log().find("stopped, 2 files kept in the queue"), std::string::npos) << log();
    r = testsupport::run({bin_dir() + "/print.exe", "--stop"});
    EXPECT_EQ(r.status, 0) << r.err;
    start("0");
    drain();
    EXPECT_EQ(testsupport::read_file(printer), all_jobs());
}

// The printer command is told where the copy it prints is, beside its DOS name.
TEST_F(SpoolHost, ThePrinterCommandGetsTheJobsHostPath) {
    std::string out = files.path() + "/told";
    setenv("TOOLKIT_PRINTER",
           ("|{ printf '%s\\n' \"$TOOLKIT_JOB_NAME\"; /usr/bin/cmp - \"$TOOLKIT_JOB_PATH\" && echo same; } "
            ">> " + out)
               .c_str(),
           1);
    start("0");
    std::string f = file("P.TXT", 5000, 'p');
    ASSERT_EQ(submit(f), 0);
    drain();
    EXPECT_EQ(testsupport::read_file(out), dos_name(f) + "\nsame\n");
}

TEST_F(SpoolHost, AnEmptyPrinterSettingIsRefusedAtStartNamingIt) {
    setenv("TOOLKIT_PRINTER", "", 1);
    auto r = testsupport::run({bin_dir() + "/print.exe"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("PRINT: TOOLKIT_PRINTER is empty"), std::string::npos) << r.err;
    EXPECT_NE(pc::spool_install_check(), pc::spool_installed);
}

}  // namespace
