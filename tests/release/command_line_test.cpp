// Every program, the resident spooler included, as a shell user meets it:
// --help and --version answered before anything else, and output that
// cannot be written reported instead of passing for success.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <dirent.h>

#include <string>
#include <vector>

#include "tests/support/run.h"

namespace {

using testsupport::program;
using testsupport::run;
using testsupport::RunOptions;
using testsupport::RunResult;
using testsupport::TempDir;

const char* const programs[] = {
    "quenvar", "epochday", "nthslot", "dayfmt",   "clockfmt", "stampit",  "flagscan", "pathpart",
    "curdirs", "dpbshow",  "biosdrv", "queuectl", "rowtally", "selfsave", "print.exe",
};

// Entries of a directory, "." and ".." aside.
int entries(const std::string& dir) {
    int n = 0;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") ++n;
        ::closedir(d);
    }
    return n;
}

// A run in a fresh directory with a private spooler directory, nothing on
// standard input: whatever the program would do besides answering shows
// as files, as a prompt or as a spooler started.
struct Sandbox {
    TempDir cwd, spool;
    RunOptions options() const {
        RunOptions o;
        o.cwd = cwd.path();
        o.env = {"TOOLKIT_SPOOL_DIR=" + spool.path(), "TOOLKIT_PRINTER=" + cwd.path() + "/prn",
                 "TERM=xterm"};
        o.timeout_ms = 10000;
        return o;
    }
};

TEST(CommandLine, HelpAnswersWithTheUsageAndDoesNothingElse) {
    // The option where a user puts it: alone, after arguments, short.
    const std::vector<std::vector<std::string>> forms = {{"--help"}, {"1", "2", "--help"}, {"-h"}};
    for (const char* p : programs) {
        for (const auto& form : forms) {
            Sandbox box;
            box.cwd.write("KEEP.TXT", "x\n");
            struct stat before {};
            ASSERT_EQ(::stat((box.cwd.path() + "/KEEP.TXT").c_str(), &before), 0);
            std::vector<std::string> argv = {program(p)};
            argv.insert(argv.end(), form.begin(), form.end());
            RunResult r = run(argv, box.options());
            std::string what = std::string(p) + " " + form.back();
            EXPECT_EQ(r.status, 0) << what;
            EXPECT_EQ(r.err, "") << what;
            EXPECT_EQ(r.out.rfind(std::string("Usage: ") + p + " ", 0) == 0 ||
                          r.out.rfind(std::string("Usage: ") + p + "\n", 0) == 0,
                      true)
                << what << ": " << r.out;
            EXPECT_NE(r.out.find(std::string("man ") + p + ";"), std::string::npos) << what;
            EXPECT_NE(r.out.find("Settings:\n  TOOLKIT_"), std::string::npos) << what;
            // Nothing made, stamped or started.
            EXPECT_EQ(entries(box.cwd.path()), 1) << what;
            EXPECT_EQ(entries(box.spool.path()), 0) << what;
            struct stat after {};
            ASSERT_EQ(::stat((box.cwd.path() + "/KEEP.TXT").c_str(), &after), 0);
            EXPECT_EQ(after.st_mtime, before.st_mtime) << what;
        }
    }
}

TEST(CommandLine, VersionNamesTheProgramAndTheToolkitVersion) {
    for (const char* p : programs) {
        Sandbox box;
        RunResult r = run({program(p), "--version"}, box.options());
        EXPECT_EQ(r.status, 0) << p;
        EXPECT_EQ(r.out, std::string(p) + " (toolkit) " TOOLKIT_VERSION "\n");
        EXPECT_EQ(r.err, "") << p;
        EXPECT_EQ(entries(box.spool.path()), 0) << p;
    }
}

// sh runs the command with standard output on /dev/full, as a user's
// redirection would.
RunResult to_full_device(const std::string& command, const RunOptions& o) {
    return run({"/bin/sh", "-c", "exec " + command + " >/dev/full"}, o);
}

TEST(CommandLine, AnswersThatCannotBeWrittenFail) {
    for (const char* p : programs) {
        for (const char* opt : {"--help", "--version"}) {
            Sandbox box;
            RunResult r = to_full_device("'" + program(p) + "' " + opt, box.options());
            EXPECT_EQ(r.status, 1) << p << " " << opt;
            EXPECT_EQ(r.err, std::string(p) + ": cannot write standard output: No space left on device\n")
                << p << " " << opt;
        }
    }
}

TEST(CommandLine, OutputThatCannotBeWrittenIsReportedAndNeverEndsInSuccess) {
    struct Case {
        const char* program;
        std::string args;
        std::string input;
        int status;  // the program's own status when it is a failure, else 1
    };
    const Case cases[] = {
        {"epochday", "1 1 2000", "", 1},
        {"epochday", "2 30 2000", "", 1},  // "Date invalid." keeps its own status
        {"nthslot", "3 Fri 12 2012", "", 1},
        {"dayfmt", "1 5 1991", "", 1},
        {"clockfmt", "13 7 31 5", "", 1},
        {"stampit", "'NONE*.*'", "", 3},
        {"flagscan", "'*.*'", "", 1},
        {"pathpart", "", "c:/dos/print.exe\n\n", 1},
        {"curdirs", "", "", 1},
        {"dpbshow", "", "", 1},
        {"biosdrv", "", "", 1},
        {"rowtally", "KEEP.TXT", "", 1},
    };
    for (const Case& c : cases) {
        Sandbox box;
        box.cwd.write("KEEP.TXT", "one\n\nthree\n");
        RunOptions o = box.options();
        o.input = c.input;
        // The same run with output that can be written succeeds or fails on
        // its own account; lost output must not turn into success.
        RunResult fine = run({"/bin/sh", "-c", "exec '" + program(c.program) + "' " + c.args}, o);
        ASSERT_FALSE(fine.out.empty()) << c.program;
        RunResult r = to_full_device("'" + program(c.program) + "' " + c.args, o);
        std::string what = std::string(c.program) + " " + c.args;
        EXPECT_EQ(r.status, fine.status == 0 ? 1 : fine.status) << what;
        EXPECT_EQ(r.status, c.status) << what;
        EXPECT_NE(r.err.find(std::string(c.program) +
                             ": cannot write standard output: No space left on device\n"),
                  std::string::npos)
            << what << ": " << r.err;
    }
}

TEST(CommandLine, SelfsaveWithLostOutputFails) {
    // selfsave rewrites its own executable: a copy of its own runs here.
    Sandbox box;
    std::string mine = box.cwd.path() + "/mine";
    RunOptions o = box.options();
    o.input = "hello\n42\n";
    ASSERT_EQ(run({"/bin/cp", program("selfsave"), mine}).status, 0);
    RunResult r = to_full_device("'" + mine + "'", o);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("selfsave: cannot write standard output"), std::string::npos) << r.err;
}

}  // namespace
