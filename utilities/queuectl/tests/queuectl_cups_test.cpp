// Printing through the system print service, as Linux users print: queuectl
// and the real resident spooler with TOOLKIT_PRINTER='|lp -d testq', against
// a private cupsd on a Unix socket in a temporary directory.  The queue's
// device is a FIFO that a reader drains into one file, so every job that
// reaches the device is seen, in order.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "tests/support/run.h"
#include "tests/support/spool_session.h"

namespace {

using testsupport::menu_prompt;
using testsupport::nap;
using testsupport::PtyStep;
using testsupport::RunOptions;

// A program of its own process group, ended with the group.
pid_t spawn(const std::vector<std::string>& argv) {
    pid_t p = fork();
    if (p == 0) {
        // Child and parent both set the group, so whichever runs first, it exists before end_group
        // signals it.
        setpgid(0, 0);
        std::vector<char*> a;
        for (const std::string& s : argv) a.push_back(const_cast<char*>(s.c_str()));
        a.push_back(nullptr);
        execv(a[0], a.data());
        // Reached only when execv fails; _exit keeps the forked copy from running the test
        // program's own exit handlers.
        _exit(127);
    }
    if (p > 0) setpgid(p, p);
    return p;
}

// Signals the whole group but waits for its leader alone: 300 polls with nap(10) between them,
// then SIGKILL and a blocking wait. The guard matters because a pid of -1, negated, would signal
// process 1, and 0 would signal the test's own group.
void end_group(pid_t p, int sig) {
    if (p <= 0) return;
    kill(-p, sig);
    for (int i = 0; i < 300; ++i, nap(10))
        if (waitpid(p, nullptr, WNOHANG) != 0) return;
    kill(-p, SIGKILL);
    waitpid(p, nullptr, 0);
}

// A passthrough model: both kinds of data go to the device unchanged (a
// raw queue to a file would mark jobs done and write nothing).
const char passthru_ppd[] =
    "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
    "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n*PCFileName: \"PASSTHRU.PPD\"\n"
    "*Manufacturer: \"Toolkit\"\n*Product: \"(Passthrough)\"\n*ModelName: \"Passthrough\"\n"
    "*ShortNickName: \"Passthrough\"\n*NickName: \"Passthrough\"\n"
    "*cupsFilter: \"application/octet-stream 0 gziptoany\"\n"
    "*cupsFilter: \"text/plain 0 gziptoany\"\n";

class SpoolThroughCups : public ::testing::Test {
  protected:
    testsupport::TempDir cups;   // cupsd's own tree and its socket
    testsupport::TempDir spool;  // the resident spooler's directory
    testsupport::TempDir files;  // what is printed
    std::string device, printed, server;
    // -1 means not started; TearDown also runs after a skipped SetUp, and end_group passes over
    // such a value.
    pid_t cupsd = -1, reader = -1;
    RunOptions opt;

    void SetUp() override {
        const char* sbin = "/usr/sbin/cupsd";
        if (access(sbin, X_OK) != 0 || access("/usr/bin/lp", X_OK) != 0 ||
            access("/usr/sbin/lpadmin", X_OK) != 0)
            GTEST_SKIP() << "cupsd, lp or lpadmin is not installed (packages cups, cups-client)";
        const std::string& d = cups.path();
        chmod(d.c_str(), 0755);  // cupsd's filters run as its own user
        for (const char* sub : {"spool", "cache", "state", "out"}) mkdir((d + "/" + sub).c_str(), 0755);
        mkdir((d + "/tmp").c_str(), 01777);
        chmod((d + "/out").c_str(), 0777);
        server = d + "/cups.sock";
        cups.write("cupsd.conf", "Listen " + server +
                                     "\nLogLevel warn\nWebInterface No\nBrowsing No\n"
                                     "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                     // Every operation open to the test's own user, so that
                                     // lpadmin works without root on this private server.
                                     "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                     "  </Limit>\n</Policy>\nDefaultPolicy default\n");
        cups.write("cups-files.conf", "ServerRoot " + d + "\nRequestRoot " + d + "/spool\nTempDir " +
                                          d + "/tmp\nCacheDir " + d + "/cache\nStateDir " + d +
                                          "/state\nErrorLog " + d + "/error_log\nAccessLog " + d +
                                          "/access_log\nPageLog " + d +
                                          "/page_log\nFileDevice Yes\nServerBin /usr/lib/cups\n"
                                          "DataDir /usr/share/cups\n");
        std::string ppd = cups.write("passthru.ppd", passthru_ppd);
        device = d + "/out/out.prn";
        printed = d + "/printed";
        ASSERT_EQ(mkfifo(device.c_str(), 0666), 0);
        reader = spawn({"/bin/sh", "-c", "while :; do cat '" + device + "' >> '" + printed + "'; done"});
        cupsd = spawn({sbin, "-f", "-c", d + "/cupsd.conf", "-s", d + "/cups-files.conf"});
        struct stat st;
        for (int i = 0; i < 500 && stat(server.c_str(), &st) != 0; ++i) nap(10);
        if (stat(server.c_str(), &st) != 0) {
            std::string log = testsupport::read_file(d + "/error_log");
            GTEST_SKIP() << "cupsd cannot run here: " << log;
        }
        RunOptions admin;
        admin.env = {"CUPS_SERVER=" + server};
        auto r = testsupport::run({"/usr/sbin/lpadmin", "-p", "testq", "-E", "-v", "file://" + device,
                                   "-P", ppd},
                                  admin);
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        opt.cwd = files.path();
        opt.env = {"TOOLKIT_SPOOL_DIR=" + spool.path(), "TOOLKIT_SPOOL_PACE=0",
                   "CUPS_SERVER=" + server, "PATH=/usr/bin:/bin",
                   "TOOLKIT_DRIVES=C=" + files.path()};
        opt.timeout_ms = 20000;
    }
    void TearDown() override {
        testsupport::spool_stop(spool.path());
        end_group(cupsd, SIGTERM);
        end_group(reader, SIGKILL);
    }
    bool log_says(const std::string& text) {
        return testsupport::spool_log_says(spool.path(), text, 10000);
    }
    testsupport::RunResult queuectl(std::vector<std::string> args, std::vector<PtyStep> steps) {
        args.insert(args.begin(), testsupport::program("queuectl"));
        return testsupport::run_pty(args, steps, opt);
    }
};

TEST_F(SpoolThroughCups, EveryJobArrivesExactlyOnceInOrder) {
    opt.env.push_back("TOOLKIT_PRINTER=|lp -d testq -t \"$TOOLKIT_JOB_NAME\"");
    std::string a = "first line\r\nsecond line\r\n";
    std::string b = "bytes above 127: \xe9\xfc\xff and a Ctrl-Z \x1a then more\r\n";
    std::string c(70000, 'c');  // more than a pipe holds at once
    c += "\x1a";
    files.write("A.TXT", a);
    files.write("B.BIN", b);
    files.write("C.TXT", c);
    // Quitting the menu leaves the spooler printing, so the results are awaited below.
    auto r = queuectl({"A.TXT", "B.BIN", "C.TXT"}, {{"(Y/N) ", "y"}, {menu_prompt, "q"}});
    ASSERT_FALSE(r.timed_out) << r.out;
    ASSERT_TRUE(log_says("C.TXT: printed")) << testsupport::read_file(spool.path() + "/toolkit-print.log");
    std::string want = a + b + c;
    // The log line tells only that lp took the last job; cupsd still has to deliver it. The wait
    // ends at 25 + 47 + 70001 = 70073 bytes.
    for (int i = 0; i < 1000 && testsupport::read_file(printed).size() < want.size(); ++i) nap(10);
    nap(200);  // nothing more may come
    // One comparison covers loss, repetition, order and changed bytes, the Ctrl-Z characters
    // included.
    EXPECT_EQ(testsupport::read_file(printed), want);
    // Three jobs, all of them done.
    RunOptions q;
    q.env = {"CUPS_SERVER=" + server};
    auto jobs = testsupport::run({"/usr/bin/lpstat", "-W", "completed", "-o", "testq"}, q);
    // lpstat prints a line for each job, so a file split over two jobs would show here though the
    // bytes agree.
    EXPECT_EQ(std::count(jobs.out.begin(), jobs.out.end(), '\n'), 3) << jobs.out;
}

// The queue name is wrong only for lp: cupsd runs and testq exists, so the failure comes from the
// command's exit status.
TEST_F(SpoolThroughCups, AQueueThatDoesNotExistHoldsTheJobWithLpsMessage) {
    opt.env.push_back("TOOLKIT_PRINTER=|lp -d nosuchq");
    files.write("A.TXT", "never printed\r\n");
    auto r = queuectl({"A.TXT"}, {{"(Y/N) ", "y"}, {menu_prompt, "q"}});
    ASSERT_FALSE(r.timed_out) << r.out;
    // Waiting for the log makes sure the fault is recorded before the second run lists the queue.
    ASSERT_TRUE(log_says("A.TXT: not printed, the queue is held"));
    r = queuectl({}, {{menu_prompt, "q"}});
    EXPECT_NE(r.out.find("1 file in print queue:\r\nC:\\A.TXT\r\nPrint queue on hold: the printer "
                         "failed: printer command \"lp -d nosuchq\" exited with status 1"),
              std::string::npos)
        << r.out;
    // Searched apart from the status, so the text between the two is left open.
    EXPECT_NE(r.out.find(": lp: Error - The printer or class does not exist."), std::string::npos)
        << r.out;
    EXPECT_EQ(testsupport::read_file(printed), "");
}

}  // namespace
