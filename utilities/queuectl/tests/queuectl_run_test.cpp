// queuectl run as a user runs it: on a pseudo-terminal against the real
// resident spooler in a temporary runtime directory, and on simulated
// machines for the answers a Linux host never gives.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/host/short_names.h"
#include "tests/support/run.h"
#include "tests/support/spool_session.h"
#include "tests/support/xterm_keys.h"

namespace {

using testsupport::menu_prompt;
using testsupport::nap;
using testsupport::PtyStep;
using testsupport::RunOptions;
using testsupport::spool_log_says;
using testsupport::spool_stop;

// The DOS directory (in the 8.3 view) under which a listing shows `name`:
// the text of the line up to its last backslash.
std::string dos_dir(const std::string& out, const std::string& name) {
    size_t at = out.find("\\" + name + "\r\n");
    if (at == std::string::npos) return "?";
    size_t start = out.rfind('\n', at);
    return out.substr(start + 1, at - start - 1);
}

long long size_of(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? st.st_size : -1;
}

class SpoolQueuectlHost : public ::testing::Test {
  protected:
    testsupport::TempDir run;
    testsupport::TempDir files;
    std::string printer;
    RunOptions opt;

    void SetUp() override {
        printer = files.path() + "/PRN.OUT";
        opt.cwd = files.path();
        // No print.exe on PATH: queuectl finds the spooler beside itself.
        // C: is the test's directory, so that the names shown hold no 8.3
        // alias of /tmp, whose entries come and go while other tests run.
        opt.env = {"TOOLKIT_SPOOL_DIR=" + run.path(), "TOOLKIT_PRINTER=" + printer,
                   "TOOLKIT_SPOOL_PACE=1000", "PATH=/usr/bin:/bin",
                   "TOOLKIT_DRIVES=C=" + files.path()};
        opt.timeout_ms = 15000;
    }
    void TearDown() override { spool_stop(run.path()); }
    testsupport::RunResult queuectl(std::vector<std::string> args, std::vector<PtyStep> steps) {
        args.insert(args.begin(), testsupport::program("queuectl"));
        return testsupport::run_pty(args, steps, opt);
    }
};

TEST_F(SpoolQueuectlHost, InstallsThenSubmitsHoldsCancelsAPatternAndCancelsAll) {
    files.write("A.TXT", std::string(100000, 'a'));
    files.write("B.TXT", "bee\n");
    files.write("C.LOG", std::string(3000, 's'));  // seconds of printing: still queued when listed
    auto r = queuectl({"A.TXT", "B.TXT", "C.LOG", "NOSUCH.TXT"}, {{"(Y/N) ", "x9y"},
                                                                  {menu_prompt, "h"},
                                                                  {"Print queue on hold.", ""},
                                                                  {menu_prompt, "c"},
                                                                  {"File: ", "  *.txt \r"},
                                                                  {menu_prompt, "a"},
                                                                  {menu_prompt, "s"},
                                                                  {"File: ", "\r"},
                                                                  {menu_prompt, "Q"}});
    ASSERT_FALSE(r.timed_out) << r.out;
    EXPECT_EQ(r.status, 0);
    const std::string& o = r.out;
    EXPECT_NE(o.find("Print spooler is not installed.\r\nInstall print spooler? (Y/N) Y\r\n"
                     "PRINT.EXE installed.\r\n"),
              std::string::npos)
        << o;
    // The arguments were queued in order, the missing one skipped silently.
    std::string d = dos_dir(o, "A.TXT");
    EXPECT_EQ(d, "C:");
    std::string three = "\r\n3 files in print queue:\r\n" + d + "\\A.TXT\r\n" + d + "\\B.TXT\r\n" +
                        d + "\\C.LOG\r\n";
    size_t at = o.find(three);
    ASSERT_NE(at, std::string::npos) << o;
    EXPECT_EQ(o.find("NOSUCH"), std::string::npos);
    size_t held = o.find(three + "Print queue on hold.\r\n", at);
    EXPECT_NE(held, std::string::npos) << o;
    size_t one = o.find("\r\n1 file in print queue:\r\n" + d + "\\C.LOG\r\n", held);
    EXPECT_NE(one, std::string::npos) << o;
    size_t none = o.find("\r\n0 files in print queue:\r\n\r\nS Submit", one);
    EXPECT_NE(none, std::string::npos) << o;
    EXPECT_NE(o.find("0 files in print queue:", none + 10), std::string::npos);  // empty name
    EXPECT_EQ(o.find("error when"), std::string::npos) << o;
}

// Files named as the host names them, on the command line and at the
// prompt, are queued under the names a search shows for them.
TEST_F(SpoolQueuectlHost, LongHostNamesAreQueuedUnderTheirShortNames) {
    // Seconds of printing each, so that both are still queued when listed.
    files.write("Long Report Name.txt", std::string(3000, 'r'));
    files.write("notes dir/Meeting Notes.text", std::string(3000, 'n'));
    std::string report = pc::host::short_alias("Long Report Name.txt", 0);
    std::string notes = pc::host::short_alias("notes dir", 0) + "\\" +
                        pc::host::short_alias("Meeting Notes.text", 0);
    auto r = queuectl({"Long Report Name.txt"}, {{"(Y/N) ", "y"},
                                                 {menu_prompt, "s"},
                                                 {"File: ", "notes dir/Meeting Notes.text\r"},
                                                 {menu_prompt, "Q"}});
    ASSERT_FALSE(r.timed_out) << r.out;
    EXPECT_EQ(r.status, 0);
    // Each is listed once queued (the first may be printed by the second's turn).
    EXPECT_NE(r.out.find("in print queue:\r\nC:\\" + report + "\r\n"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("\r\nC:\\" + notes + "\r\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("error when"), std::string::npos) << r.out;
}

TEST_F(SpoolQueuectlHost, QuittingWhileHeldLeavesThePrinterIdleUntilTheNextRun) {
    files.write("BIG.TXT", std::string(1000000, 'b'));
    auto r = queuectl({"BIG.TXT"},
                      {{"(Y/N) ", "Y"}, {menu_prompt, "H"}, {"on hold.", ""}, {menu_prompt, "q"}});
    ASSERT_FALSE(r.timed_out) << r.out;
    EXPECT_EQ(r.status, 0);
    nap(100);
    long long held_at = size_of(printer);
    nap(300);
    EXPECT_EQ(size_of(printer), held_at) << "printed while held";
    r = queuectl({}, {{menu_prompt, "q"}});
    std::string d = dos_dir(r.out, "BIG.TXT");
    EXPECT_NE(r.out.find("Print spooler is installed.\r\n\r\n1 file in print queue:\r\n" + d +
                         "\\BIG.TXT\r\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("on hold"), std::string::npos);
    for (int i = 0; i < 300 && size_of(printer) <= held_at; ++i) nap(10);
    EXPECT_GT(size_of(printer), held_at) << "the hold was not ended";
}

TEST_F(SpoolQueuectlHost, ReportsEachFailureWithItsActionAndGoesOn) {
    std::vector<std::string> args;
    for (int i = 0; i < 32; ++i) {
        args.push_back("F" + std::to_string(i) + ".TXT");
        files.write(args.back(), std::string(100000, 'f'));
    }
    files.write("SUB/X.TXT", "x");
    auto r = queuectl(args, {{"(Y/N) ", "y"},
                             {menu_prompt, "s"},
                             {"File: ", "F0.TXT\r"},
                             {menu_prompt, "s"},
                             {"File: ", "*.TXT\r"},
                             {menu_prompt, "c"},
                             {"File: ", "*.DOC\r"},
                             {menu_prompt, "a"},
                             {menu_prompt, "s"},
                             {"File: ", "SUB\r"},
                             {menu_prompt, "s"},
                             {"File: ", "Q:\\X.TXT\r"},
                             {menu_prompt, "q"}});
    ASSERT_FALSE(r.timed_out) << r.out;
    EXPECT_EQ(r.status, 0);
    const std::string& o = r.out;
    size_t at = o.find("32 files in print queue:");
    ASSERT_NE(at, std::string::npos) << o;
    const char* in_order[] = {
        "Print queue full error when submitting file.\r\n",
        "Wildcards error when submitting file.\r\n",
        "File not found error when cancelling file.\r\n",
        "0 files in print queue:",
        "Access denied error when submitting file.\r\n",  // a directory: the spooler refuses it
        "Drive invalid error when submitting file.\r\n",
    };
    for (const char* m : in_order) {
        at = o.find(m, at);
        ASSERT_NE(at, std::string::npos) << m << "\n" << o;
    }
}

// A full disk under the spooler's directory is said as such, leaves no
// half copy behind, and takes the next file once there is room again.
TEST_F(SpoolQueuectlHost, AFullSpoolDiskIsReportedAsADiskFull) {
    testsupport::TempDir small;
    std::string dir = small.path() + "/spool";
    testsupport::SmallDisk disk(dir);
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    opt.env[0] = "TOOLKIT_SPOOL_DIR=" + dir;
    files.write("BIG.TXT", std::string(200000, 'b'));
    files.write("SMALL.TXT", "small\r\n");
    auto r = queuectl({}, {{"(Y/N) ", "y"},
                           {menu_prompt, "h"},
                           {menu_prompt, "s"},
                           {"File: ", "BIG.TXT\r"},
                           {menu_prompt, "h"},
                           {menu_prompt, "s"},
                           {"File: ", "SMALL.TXT\r"},
                           {menu_prompt, "h"},
                           {menu_prompt, "q"}});
    ASSERT_FALSE(r.timed_out) << r.out;
    const std::string& o = r.out;
    size_t at = o.find("File: BIG.TXT");
    at = o.find("\nDisk full error when submitting file.\r\n\r\n0 files in print queue:", at);
    EXPECT_NE(at, std::string::npos) << o;
    at = o.find("File: SMALL.TXT", at);
    EXPECT_NE(o.find("\n1 file in print queue:\r\nC:\\SMALL.TXT\r\n", at), std::string::npos) << o;
    EXPECT_EQ(o.find("Access denied"), std::string::npos) << o;
    // Nothing of the refused copy is left to fill the disk.
    std::string listing = testsupport::run({"/bin/ls", "-A", dir}).out;
    EXPECT_EQ(listing.find("toolkit-new."), std::string::npos) << listing;
    spool_stop(dir);  // before the file system goes
}


TEST_F(SpoolQueuectlHost, AFailingPrinterHoldsTheJobWithItsReasonAndAnEndedHoldRetriesIt) {
    struct Case {
        std::string printer;
        std::vector<std::string> reason;  // pieces the reason shows
    } cases[] = {
        {"|false", {"\"false\" exited with status 1"}},
        {"|/nonexistent/cmd", {"exited with status 127", "/nonexistent/cmd: not found"}},
        {"|echo no paper >&2; exit 3", {"exited with status 3", ": no paper"}},
        {"|printf 'bad\\033[2Jnews\\r\\n' >&2; exit 4", {"exited with status 4", ": bad\\e[2Jnews\\r"}},
        {files.path() + "/bad\x1b[1mdir/out", {"/bad\\e[1mdir/out: No such file or directory"}},
        {"|true", {"exited with status 0 before it had read the whole file"}},
        {"|head -c 2 >/dev/null", {"exited with status 0 before it had read the whole file"}},
        {"/dev/full", {"/dev/full: No space left on device"}},
        {files.path() + "/no/such/dir/out", {"no/such/dir/out: No such file or directory"}},
    };
    for (const Case& c : cases) {
        testsupport::TempDir spool;
        RunOptions o = opt;
        o.env = {"TOOLKIT_SPOOL_DIR=" + spool.path(), "TOOLKIT_PRINTER=" + c.printer,
                 "TOOLKIT_SPOOL_PACE=0", "PATH=/usr/bin:/bin", "TOOLKIT_DRIVES=C=" + files.path()};
        files.write("JOB.TXT", "hello\n");
        auto r = testsupport::run_pty({testsupport::program("queuectl"), "JOB.TXT"},
                                      {{"(Y/N) ", "y"}, {menu_prompt, "q"}}, o);
        ASSERT_FALSE(r.timed_out) << r.out;
        ASSERT_TRUE(spool_log_says(spool.path(), "not printed, the queue is held")) << c.printer;
        // Held at the head, with the reason, in the next display and the log.
        r = testsupport::run_pty({testsupport::program("queuectl")}, {{menu_prompt, "q"}}, o);
        EXPECT_NE(r.out.find("1 file in print queue:\r\nC:\\JOB.TXT\r\n"
                             "Print queue on hold: the printer failed: "),
                  std::string::npos)
            << c.printer << "\n" << r.out;
        std::string log = testsupport::read_file(spool.path() + "/toolkit-print.log");
        for (const std::string& piece : c.reason) {
            EXPECT_NE(r.out.find(piece), std::string::npos) << piece << "\n" << r.out;
            EXPECT_NE(log.find(piece), std::string::npos) << piece << "\n" << log;
        }
        EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << r.out;
        EXPECT_EQ(log.find('\x1b'), std::string::npos) << log;
        // Ending the hold tries again, and fails again the same way.
        r = testsupport::run_pty({testsupport::program("queuectl")},
                                 {{menu_prompt, "e"}, {menu_prompt, "q"}}, o);
        EXPECT_TRUE(spool_log_says(spool.path(), "JOB.TXT: printing it again from its start")) << c.printer;
        EXPECT_TRUE(spool_log_says(spool.path(), "again from its start\n")) << c.printer;
        spool_stop(spool.path());
    }
}

TEST_F(SpoolQueuectlHost, AnEndedHoldPrintsTheJobOnceThePrinterWorksAgain) {
    // The printer works only once the file "ready" exists.
    std::string out = files.path() + "/out.prn";
    opt.env.push_back("TOOLKIT_PRINTER=|test -e " + files.path() + "/ready && cat >> " + out);
    opt.env.push_back("TOOLKIT_SPOOL_PACE=0");
    files.write("A.TXT", "first\r\n");
    files.write("B.TXT", "second\r\n");
    auto r = queuectl({"A.TXT", "B.TXT"}, {{"(Y/N) ", "y"}, {menu_prompt, "q"}});
    ASSERT_FALSE(r.timed_out) << r.out;
    ASSERT_TRUE(spool_log_says(run.path(), "A.TXT: not printed, the queue is held"));
    nap(200);
    EXPECT_EQ(size_of(out), -1) << "printed past a held job";
    files.write("ready", "");
    r = queuectl({}, {{"E prints the first file again.", ""}, {menu_prompt, "e"}, {menu_prompt, "q"}});
    ASSERT_FALSE(r.timed_out) << r.out;
    ASSERT_TRUE(spool_log_says(run.path(), "B.TXT: printed"));
    EXPECT_EQ(testsupport::read_file(out), "first\r\nsecond\r\n");
}

TEST_F(SpoolQueuectlHost, ThePrinterCommandIsToldTheJobsDosName) {
    std::string out = files.path() + "/titles";
    opt.env.push_back("TOOLKIT_PRINTER=|{ printf '[%s]' \"$TOOLKIT_JOB_NAME\"; cat; } >> " + out);
    files.write("A.TXT", "a");
    files.write("B.TXT", "b");
    auto r = queuectl({"A.TXT", "B.TXT"}, {{"(Y/N) ", "y"}, {menu_prompt, "q"}});
    ASSERT_FALSE(r.timed_out) << r.out;
    ASSERT_TRUE(spool_log_says(run.path(), "B.TXT: printed"));
    EXPECT_EQ(testsupport::read_file(out), "[C:\\A.TXT]a[C:\\B.TXT]b");
}

TEST_F(SpoolQueuectlHost, AFifoWithNoReaderWaitsWithoutStoppingTheSpooler) {
    std::string fifo = files.path() + "/printer.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    opt.env.push_back("TOOLKIT_PRINTER=" + fifo);
    opt.env.push_back("TOOLKIT_SPOOL_PACE=0");
    files.write("A.TXT", "through the fifo\r\n\x1a");
    auto r = queuectl({"A.TXT"}, {{"(Y/N) ", "y"}, {menu_prompt, "q"}});
    ASSERT_FALSE(r.timed_out) << r.out;
    ASSERT_TRUE(spool_log_says(run.path(), "printer not ready, trying each second"));
    // Still answering, the job still queued.
    r = queuectl({}, {{menu_prompt, "q"}});
    ASSERT_FALSE(r.timed_out) << r.out;
    EXPECT_NE(r.out.find("1 file in print queue:\r\nC:\\A.TXT\r\n"
                         "Print queue waiting: printer not ready: " +
                         fifo + ": No such device or address (TOOLKIT_PRINTER)\r\n"),
              std::string::npos)
        << r.out;
    // A reader comes: the job goes through whole.
    std::string got = files.path() + "/got";
    auto reader = testsupport::run({"/bin/sh", "-c", "cat '" + fifo + "' > '" + got + "'"});
    EXPECT_EQ(reader.status, 0);
    ASSERT_TRUE(spool_log_says(run.path(), "A.TXT: printed"));
    EXPECT_EQ(testsupport::read_file(got), "through the fifo\r\n\x1a");
}

// A spooler that found its index gone queues the copies again; the next
// display says so, once.
TEST_F(SpoolQueuectlHost, AQueueRebuiltFromItsCopiesIsToldOnce) {
    std::string fifo = files.path() + "/printer.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    opt.env.push_back("TOOLKIT_PRINTER=" + fifo);
    files.write("A.TXT", "a\n");
    files.write("B.TXT", "b\n");
    auto r = queuectl({"A.TXT", "B.TXT"}, {{"(Y/N) ", "y"}, {menu_prompt, "q"}});
    ASSERT_FALSE(r.timed_out) << r.out;
    ASSERT_TRUE(spool_stop(run.path()));
    ASSERT_EQ(unlink((run.path() + "/toolkit-print.queue").c_str()), 0);
    const char notice[] =
        "The queue's index could not be read; the files were queued again\r\n"
        "from the spooler's copies, in order (see the spooler's log).\r\n";
    r = queuectl({}, {{"(Y/N) ", "y"}, {menu_prompt, "r"}, {menu_prompt, "q"}});
    ASSERT_FALSE(r.timed_out) << r.out;
    size_t at = r.out.find("2 files in print queue:\r\nC:\\A.TXT\r\nC:\\B.TXT\r\n");
    ASSERT_NE(at, std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(notice), r.out.find("\r\n", r.out.find("B.TXT", at)) + 2) << r.out;
    EXPECT_EQ(r.out.find(notice, r.out.find(notice) + 1), std::string::npos) << "told twice";
    EXPECT_TRUE(spool_log_says(run.path(), "the queue's index could not be read (it is missing)"));
}

TEST_F(SpoolQueuectlHost, CancellingTheJobBeingPrintedEndsItsCommandAndItsOutput) {
    std::string pids = files.path() + "/pids", out = files.path() + "/out";
    opt.env.push_back("TOOLKIT_PRINTER=|echo $$ >> " + pids + "; sleep 25; cat >> " + out);
    opt.env.push_back("TOOLKIT_SPOOL_PACE=0");
    files.write("BIG.TXT", std::string(200000, 'x'));
    files.write("NEXT.TXT", "n");
    auto r = queuectl({"BIG.TXT", "NEXT.TXT"}, {{"(Y/N) ", "y"}, {menu_prompt, "q"}});
    ASSERT_FALSE(r.timed_out) << r.out;
    long pid = 0;
    for (int i = 0; i < 500 && !(std::ifstream(pids) >> pid); ++i) nap(10);
    ASSERT_GT(pid, 0) << "the printer command never started";
    r = queuectl({}, {{menu_prompt, "a"}, {"0 files in print queue:", ""}, {menu_prompt, "q"}});
    ASSERT_FALSE(r.timed_out) << r.out;
    // The command's shell is gone at once (the spooler collects it), and
    // the sleep of its group with it, so nothing of the jobs arrives.
    bool gone = false;
    for (int i = 0; i < 300 && !gone; ++i, nap(10)) gone = kill(static_cast<pid_t>(pid), 0) != 0;
    EXPECT_TRUE(gone) << "the printer command still runs";
    // pgrep answers 1 when no live (running, sleeping, stopped) process is
    // left in the group.
    int left = 0;
    for (int i = 0; i < 300; ++i, nap(10)) {
        left = testsupport::run({"/usr/bin/pgrep", "-g", std::to_string(pid), "-r", "R,S,D,T"}).status;
        if (left == 1) break;
    }
    EXPECT_EQ(left, 1) << "a process of its group still runs";
    nap(300);
    EXPECT_EQ(size_of(out), -1) << "the cancelled job reached the printer";
    EXPECT_TRUE(spool_log_says(run.path(), "2 files cancelled (all)"));
}

TEST_F(SpoolQueuectlHost, ASpoolerThatCannotStartSaysWhyAndNoInstallIsClaimed) {
    testsupport::TempDir open_dir;
    chmod(open_dir.path().c_str(), 0755);
    std::string deep = run.path() + "/" + std::string(100, 'd');
    struct Case {
        std::string dir;
        const char* reason;
    } cases[] = {
        {open_dir.path(), "not a private directory of this user"},
        {deep, "too long for a socket's name"},
        // Shown escaped: a title-setting sequence, a bell and a new line.
        {open_dir.path() + "/t\x1b]0;owned\x07\nd",
         "/t\\e]0;owned\\x07\\nd: not a private directory of this user"},
    };
    mkdir(cases[2].dir.c_str(), 0755);
    chmod(cases[2].dir.c_str(), 0755);  // whatever the umask
    for (const Case& c : cases) {
        RunOptions o = opt;
        o.env[0] = "TOOLKIT_SPOOL_DIR=" + c.dir;
        auto r = testsupport::run_pty({testsupport::program("queuectl")}, {{"(Y/N) ", "y"}}, o);
        ASSERT_FALSE(r.timed_out) << r.out;
        EXPECT_NE(r.out.find(c.reason), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("PRINT.EXE did not install the print spooler.\r\n"), std::string::npos)
            << r.out;
        EXPECT_EQ(r.out.find("PRINT.EXE installed."), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find_first_of("\x1b\x07"), std::string::npos) << r.out;
        EXPECT_NE(r.status, 0);
    }
}

TEST(SpoolQueuectlUser, APlantedProgramNeverRunsAndATakenTmpNameDeniesNothing) {
    testsupport::TestUser u;
    std::string why;
    if (!testsupport::test_user(&u, &why)) GTEST_SKIP() << why;
    // A directory anyone may write, as /tmp is, where another user (root
    // here) left a print.exe of its own; once under a name that holds a
    // terminal's escape sequence, a new line and a byte that is no UTF-8,
    // which the message shows escaped.
    testsupport::TempDir top;
    chmod(top.path().c_str(), 01777);
    struct Case {
        std::string sub;    // below top
        std::string shown;  // as the message shows it
    } cases[] = {
        {"", ""},
        {"/x\x1b[2J\ny\xff", "/x\\e[2J\\ny\\xff"},
    };
    for (const Case& c : cases) {
        std::string open = top.path() + c.sub;
        mkdir(open.c_str(), 01777);
        chmod(open.c_str(), 01777);
        std::string marker = open + "/planted-ran";
        std::string planted = open + "/print.exe";
        std::ofstream(planted) << "#!/bin/sh\ntouch '" << marker << "'\n";
        chmod(planted.c_str(), 0755);
        // The fixed name an older spooler used in /tmp, taken first by another user.
        std::string taken = "/tmp/toolkit-spool-" + std::to_string(u.uid);
        bool made = mkdir(taken.c_str(), 0700) == 0;
        RunOptions o;
        o.uid = u.uid;
        o.gid = u.gid;
        o.cwd = open;
        o.env = {"HOME=" + u.home, "XDG_RUNTIME_DIR", "TOOLKIT_SPOOL_DIR",
                 "TOOLKIT_PRINTER=" + u.home + "/out.prn", "TOOLKIT_SPOOL_PACE=0",
                 "PATH=/usr/bin:/bin", "TOOLKIT_DRIVES=C=" + top.path()};
        auto r = testsupport::run_pty({testsupport::program("queuectl")},
                                      {{"(Y/N) ", "y"}, {menu_prompt, "q"}}, o);
        ASSERT_FALSE(r.timed_out) << r.out;
        std::string shown = top.path() + c.shown;
        EXPECT_NE(r.out.find(shown + "/print.exe: not run, " + shown +
                             " may be written by other users."),
                  std::string::npos)
            << r.out;
        EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("PRINT.EXE installed."), std::string::npos) << r.out;
        nap(100);
        EXPECT_EQ(size_of(marker), -1) << "the planted program ran";
        // The spooler lives in the user's home, whatever /tmp holds.
        std::string dir = u.home + "/.toolkit-spool";
        struct stat st {};
        EXPECT_EQ(lstat((dir + "/toolkit-print.sock").c_str(), &st), 0);
        EXPECT_EQ(lstat(dir.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, static_cast<uid_t>(u.uid));
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        // Its queue is in the home too, with the spooler's process id.
        EXPECT_TRUE(spool_stop(u.home + "/.local/state/toolkit-spool"));
        testsupport::run({"/bin/rm", "-rf", u.home + "/.local", dir});
        if (made) rmdir(taken.c_str());
    }
}

// A printer file another user placed in a directory anyone may write (as
// root does here, in a sticky directory like /tmp): the spooler of the
// user the test makes never writes a job into it, and the queue is held
// with the reason naming the setting.
TEST(SpoolQueuectlUser, APrinterFileAnotherUserPlacedGetsNoJob) {
    testsupport::TestUser u;
    std::string why;
    if (!testsupport::test_user(&u, &why)) GTEST_SKIP() << why;
    testsupport::TempDir top;
    ASSERT_EQ(chmod(top.path().c_str(), 01777), 0);
    std::string pages = top.path() + "/pages.txt";
    std::ofstream(pages) << "";
    ASSERT_EQ(chmod(pages.c_str(), 0666), 0);
    std::string home_file = u.home + "/REPORT.TXT";
    std::ofstream(home_file) << "secret report\n";
    (void)!chown(home_file.c_str(), static_cast<uid_t>(u.uid), static_cast<gid_t>(u.gid));
    RunOptions o;
    o.uid = u.uid;
    o.gid = u.gid;
    o.cwd = u.home;
    o.env = {"HOME=" + u.home, "XDG_RUNTIME_DIR", "TOOLKIT_SPOOL_DIR", "TOOLKIT_PRINTER=" + pages,
             "TOOLKIT_SPOOL_PACE=0", "PATH=/usr/bin:/bin", "TOOLKIT_DRIVES=C=" + u.home};
    auto r = testsupport::run_pty({testsupport::program("queuectl"), "REPORT.TXT"},
                                  {{"(Y/N) ", "y"}, {menu_prompt, "r"}, {menu_prompt, "r"},
                                   {menu_prompt, "q"}},
                                  o);
    ASSERT_FALSE(r.timed_out) << r.out;
    EXPECT_NE(r.out.find("Print queue on hold: the printer failed: " + pages +
                         ": belongs to another user, in a directory others may write; not used "
                         "(TOOLKIT_PRINTER: choose a file in a private directory)"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(testsupport::read_file(pages), "");
    EXPECT_TRUE(spool_stop(u.home + "/.local/state/toolkit-spool"));
    testsupport::run({"/bin/rm", "-rf", u.home + "/.local", u.home + "/.toolkit-spool"});
}

// A session of a user as a desktop gives it: a runtime directory that the
// system empties at logout and restart, and the state in the home.  As the
// unprivileged user the test makes where it can, else as this user in a
// home of its own.
struct Session {
    testsupport::TestUser user;
    testsupport::TempDir own_home;
    std::string home, run;
    RunOptions opt;

    Session() {
        std::string why;
        if (testsupport::test_user(&user, &why)) {
            home = user.home;
            opt.uid = user.uid;
            opt.gid = user.gid;
        } else {
            home = own_home.path();
        }
        run = home + "/run";
        opt.cwd = home;
        opt.env = {"HOME=" + home, "XDG_RUNTIME_DIR=" + run, "XDG_STATE_HOME", "TOOLKIT_SPOOL_DIR",
                   "TOOLKIT_SPOOL_PACE=0", "PATH=/usr/bin:/bin", "TOOLKIT_DRIVES=C=" + home,
                   "TOOLKIT_PRINTER=|test -e " + home + "/ready && cat >> " + home + "/out.prn"};
        opt.timeout_ms = 15000;
        fresh_runtime_dir();
    }
    ~Session() {
        stop(SIGTERM);
        testsupport::run({"/bin/rm", "-rf", run, home + "/.local", home + "/out.prn",
                          home + "/ready"});
    }
    std::string queue_dir() const { return home + "/.local/state/toolkit-spool"; }
    // A file of the user's own.
    void write(const std::string& name, const std::string& text) const {
        std::string f = home + "/" + name;
        std::ofstream(f, std::ios::binary) << text;
        if (opt.uid >= 0) (void)!chown(f.c_str(), static_cast<uid_t>(opt.uid), static_cast<gid_t>(opt.gid));
    }
    // As the system makes it at login: empty, the user's, mode 0700.
    void fresh_runtime_dir() const {
        testsupport::run({"/bin/rm", "-rf", run});
        mkdir(run.c_str(), 0700);
        if (opt.uid >= 0) (void)!chown(run.c_str(), static_cast<uid_t>(opt.uid), static_cast<gid_t>(opt.gid));
    }
    void stop(int sig) const { spool_stop(queue_dir(), sig); }
    testsupport::RunResult queuectl(std::vector<std::string> args, std::vector<PtyStep> steps) const {
        args.insert(args.begin(), testsupport::program("queuectl"));
        return testsupport::run_pty(args, steps, opt);
    }
    bool log_says(const std::string& text) const { return spool_log_says(queue_dir(), text); }
};

TEST(SpoolQueuectlSession, QueuedJobsPrintWholeOnceEachInOrderAfterTheMachineRestarts) {
    Session s;
    const std::string a = "first line\r\nsecond line\r\n";
    const std::string b = "above 127: \xe9\xfc\xff, a Ctrl-Z \x1a and on\r\n";
    const std::string c = std::string(70000, 'c') + "\x1a";  // more than a pipe holds
    s.write("A.TXT", a);
    s.write("B.BIN", b);
    s.write("C.TXT", c);
    // The printer does not work yet: the first job is held at the head.
    auto r = s.queuectl({"A.TXT", "B.BIN", "C.TXT"}, {{"(Y/N) ", "y"}, {menu_prompt, "q"}});
    ASSERT_FALSE(r.timed_out) << r.out;
    ASSERT_NE(r.out.find("3 files in print queue:"), std::string::npos) << r.out;
    ASSERT_TRUE(s.log_says("A.TXT: not printed, the queue is held"));
    // Only the socket is in the runtime directory.
    std::string listing = testsupport::run({"/bin/ls", "-A", s.run}).out;
    EXPECT_EQ(listing, "toolkit-print.sock\n");
    // The machine goes down with the spooler in it, and comes back with an
    // empty runtime directory.
    s.stop(SIGKILL);
    s.fresh_runtime_dir();
    r = s.queuectl({}, {{"(Y/N) ", "y"}, {menu_prompt, "q"}});
    ASSERT_FALSE(r.timed_out) << r.out;
    EXPECT_NE(r.out.find("Print spooler is not installed."), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("PRINT.EXE installed.\r\n\r\n3 files in print queue:\r\nC:\\A.TXT\r\n"
                         "C:\\B.BIN\r\nC:\\C.TXT\r\n"),
              std::string::npos)
        << r.out;
    // The printer works now: an ended hold prints the queue.
    s.write("ready", "");
    r = s.queuectl({}, {{menu_prompt, "e"}, {menu_prompt, "q"}});
    ASSERT_FALSE(r.timed_out) << r.out;
    ASSERT_TRUE(s.log_says("C.TXT: printed")) << testsupport::read_file(s.queue_dir() + "/toolkit-print.log");
    nap(200);  // nothing more may come
    EXPECT_EQ(testsupport::read_file(s.home + "/out.prn"), a + b + c);
    // The queue's directory is the user's own and closed to everyone else.
    struct stat st {};
    ASSERT_EQ(lstat(s.queue_dir().c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_uid, s.opt.uid >= 0 ? static_cast<uid_t>(s.opt.uid) : geteuid());
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// On a simulated machine described by a file.
class SpoolQueuectlSim : public ::testing::Test {
  protected:
    testsupport::TempDir dir;
    testsupport::RunResult run(const std::string& machine, const std::string& keys,
                               std::vector<std::string> args = {}) {
        RunOptions opt;
        opt.env = {"TOOLKIT_MACHINE=" + dir.write("machine.txt", machine)};
        opt.input = keys;
        args.insert(args.begin(), testsupport::program("queuectl"));
        return testsupport::run(args, opt);
    }
};

TEST_F(SpoolQueuectlSim, StartAnswersEndTheProgramWithTheirStatus) {
    struct Case {
        const char* machine;
        const char* keys;
        const char* out;
        int status;
    } cases[] = {
        {"spool.program = none\n", "", "Print spooler cannot be installed.\n", 256 - 22},
        {"drive.dos_version = 2.11\nspool.resident = yes\n", "", "DOS version earlier than 3.0.\n",
         256 - 23},
        {"spool.answer = 7\n", "", "print_spool_status() returns error 7.\n", 7},
        {"spool.program = com\n", "n",
         "Print spooler is not installed.\nInstall print spooler? (Y/N) N\n", 0},
        {"spool.answer = 0\nspool.program = none\n", "Y",
         "Install print spooler? (Y/N) Y\nSpooler not found error when installing print spooler.\n",
         0},
        {"spool.start_error = 8\n", "Y",
         "(Y/N) Y\nSpooler not executable error when installing print spooler.\n", 0},
        {"spool.program = com\n", "yq",
         "(Y/N) Y\nPRINT.COM installed.\n\n0 files in print queue:\n", 0},
        // The character alpha (E0h) is a key like any other: it is ignored
        // and the key after it still counts, at the question and at the menu.
        {"spool.program = com\n", "\xe0y\xe0hq",
         "(Y/N) Y\nPRINT.COM installed.\n\n0 files in print queue:\n\nS Submit a file    C Cancel "
         "a file (wildcards OK)   A Cancel all files\nH Hold the queue   E End the hold   R "
         "Redisplay queue   Q Quit   --> H\n",
         0},
    };
    for (const Case& c : cases) {
        auto r = run(c.machine, c.keys);
        EXPECT_NE(r.out.find(c.out), std::string::npos) << c.machine << "\n" << r.out;
        EXPECT_EQ(r.status, c.status) << c.machine;
    }
}

TEST_F(SpoolQueuectlSim, MenuOnAFullQueueAndTheOneFileEnding) {
    auto r =
        run("spool.resident = yes\nspool.capacity = 1\nfile.C:\\DOCS\\A.TXT = data=a\n"
            "drive.dir = C:\\DOCS\ndrive.current = C:\\DOCS\n",
            "S A.TXT\n"
            "2\x1bsA.TXT\nq",
            {});
    EXPECT_EQ(r.status, 0);
    const std::string& o = r.out;
    size_t at = o.find("Print spooler is installed.\n\n0 files in print queue:\n");
    ASSERT_NE(at, std::string::npos) << o;
    at = o.find("File:  A.TXT\r\n\n1 file in print queue:\nC:\\DOCS\\A.TXT\n", at);
    ASSERT_NE(at, std::string::npos) << o;
    EXPECT_NE(o.find("File: A.TXT\r\nPrint queue full error when submitting file.\n", at),
              std::string::npos)
        << o;
}

// The file name prompts edit with DOS's keys, as xterm sends them in normal
// and in application cursor mode: the cancel prompt's F3 copies the name
// typed at the submit prompt before it.
TEST_F(SpoolQueuectlHost, FileNamePromptsEditWithTheLineKeys) {
    files.write("A.TXT", std::string(100000, 'a'));  // long enough to be queued still
    for (bool application : {false, true}) {
        std::vector<PtyStep> steps;
        if (!application) steps = {{"(Y/N) ", "y"}};
        for (PtyStep s : std::vector<PtyStep>{
                 {menu_prompt, "s"},
                 {"File: ", "X.TXT{Left}{Left}{Left}{Left}{Left}A.TXT\r"},
                 {menu_prompt, "c"},
                 {"File: ", "{F3}\r"},
                 {menu_prompt, "q"}}) {
            s.keys = testsupport::xterm_text(s.keys, application);
            steps.push_back(s);
        }
        auto r = queuectl({}, steps);
        const char* mode = application ? "application" : "normal";
        ASSERT_FALSE(r.timed_out) << mode << "\n" << r.out;
        size_t one = r.out.find("\r\n1 file in print queue:\r\nC:\\A.TXT\r\n");
        ASSERT_NE(one, std::string::npos) << mode << "\n" << r.out;
        EXPECT_NE(r.out.find("\r\n0 files in print queue:", one), std::string::npos)
            << mode << "\n" << r.out;
        EXPECT_EQ(r.out.find("error when"), std::string::npos) << mode << "\n" << r.out;
    }
}

}  // namespace
