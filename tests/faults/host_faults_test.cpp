// The programs on the host, on real files in a temporary directory, with
// file and search calls failing through the fault shim (TOOLKIT_FAULTS
// without a machine description): the host's own error paths.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/run.h"

namespace {

using testsupport::program;
using testsupport::read_file;
using testsupport::run;
using testsupport::RunOptions;
using testsupport::RunResult;

class HostFaults : public ::testing::Test {
protected:
    RunResult run_faulty(const std::vector<std::string>& argv, const std::string& faults) {
        RunOptions o;
        o.cwd = dir.path();
        o.env = {"TOOLKIT_FAULTS=" + faults, "TOOLKIT_MACHINE"};
        return run(argv, o);
    }
    long mtime(const std::string& name) {
        struct stat st;
        return ::stat((dir.path() + "/" + name).c_str(), &st) == 0 ? st.st_mtime : -1;
    }
    testsupport::TempDir dir;
};

// Every read in turn fails as a read fault: rowtally either counts the
// whole file right or says it could not, never a wrong count; the file is
// only read.
TEST_F(HostFaults, RowtallyNeverCountsWrongWhenAReadFails) {
    std::string text;
    for (int i = 0; i < 30; ++i) text += i % 3 == 0 ? "\r\n" : "line " + std::to_string(i) + "\r\n";
    dir.write("NOTES.TXT", text);
    const std::string counts =
        "Non-blank lines in file =   20\nBlank lines in file =       10\nTotal lines in file =       30\n";
    ASSERT_EQ(run_faulty({program("rowtally"), "NOTES.TXT"}, "").out, counts);
    const std::vector<std::string> messages = {"Error with this file.\n", "Error reading file.\n",
                                               "Error opening file.\n"};
    int failed = 0;
    for (int nth = 1; nth <= 8; ++nth) {
        RunResult r = run_faulty({program("rowtally"), "NOTES.TXT"},
                                 "files.read=" + std::to_string(nth) + ":30");
        if (r.out == counts) {
            EXPECT_EQ(r.status, 0) << nth;
            continue;
        }
        ++failed;
        EXPECT_EQ(r.status, 1) << nth;
        bool known = false;
        for (const std::string& m : messages)
            known = known || (r.out.size() >= m.size() &&
                              r.out.compare(r.out.size() - m.size(), m.size(), m) == 0);
        EXPECT_TRUE(known) << nth << ": " << r.out;
    }
    EXPECT_GE(failed, 1);  // the fault reached the program's reads
    EXPECT_EQ(read_file(dir.path() + "/NOTES.TXT"), text);
}

// A file cut short on the disk after the first read is counted as it is then.
TEST_F(HostFaults, RowtallyCountsAFileCutShortWhileItRuns) {
    dir.write("NOTES.TXT", "one\r\n\r\nthree\r\nfour\r\n");
    RunResult r = run_faulty({program("rowtally"), "NOTES.TXT"}, "files.read=1:shrink=5");
    EXPECT_EQ(read_file(dir.path() + "/NOTES.TXT"), "one\r\n");
    EXPECT_EQ(r.out,
              "Non-blank lines in file =    1\nBlank lines in file =        0\n"
              "Total lines in file =        1\n");
    EXPECT_EQ(r.status, 0);
}

// An entry removed from the real directory in the middle of the walk is
// passed over; the others are stamped and counted.  A stamp the disk refuses
// leaves that file as it was, and it is named.
TEST_F(HostFaults, StampitOnARealDirectoryWhoseEntriesGoOrRefuse) {
    for (const char* n : {"A.TXT", "B.TXT", "C.TXT"}) dir.write(n, "x\r\n");
    RunResult r = run_faulty({program("stampit"), "*.TXT", "1-2-1995", "10:00"},
                             "dirs.dir_info=2:remove=C.TXT");
    EXPECT_EQ(mtime("C.TXT"), -1);
    EXPECT_NE(r.out.find("2 files modified."), std::string::npos) << r.out;
    EXPECT_EQ(r.status, 2);
    long stamped = mtime("A.TXT");
    EXPECT_EQ(mtime("B.TXT"), stamped);
    struct tm lt;
    time_t t = stamped;
    localtime_r(&t, &lt);
    EXPECT_EQ(lt.tm_year + 1900, 1995);
    EXPECT_EQ(lt.tm_mon + 1, 1);
    EXPECT_EQ(lt.tm_mday, 2);

    r = run_faulty({program("stampit"), "*.TXT", "1-3-1996", "10:00"}, "dirs.stamp_set=2:5");
    EXPECT_EQ(mtime("B.TXT"), stamped);
    EXPECT_NE(mtime("A.TXT"), stamped);
    EXPECT_NE(r.out.find("1 file modified."), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Not modified: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\\B.TXT"), std::string::npos) << r.out;
    EXPECT_EQ(r.status, 1);
}

// flagscan lists what the real directory still holds when an entry goes
// between the first and the next search call.
TEST_F(HostFaults, FlagscanPassesOverAnEntryThatVanishesMidWalk) {
    for (const char* n : {"A.TXT", "B.TXT", "C.TXT"}) dir.write(n, "x");
    RunResult whole = run_faulty({program("flagscan"), "*.TXT"}, "");
    ASSERT_NE(whole.out.find(": 3\n"), std::string::npos) << whole.out;
    RunResult r = run_faulty({program("flagscan"), "*.TXT"}, "dirs.dir_list=1:remove=B.TXT");
    EXPECT_NE(r.out.find(": 2\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("A.TXT"), std::string::npos);
    EXPECT_EQ(r.out.find("B.TXT"), std::string::npos);
    EXPECT_NE(r.out.find("C.TXT"), std::string::npos);
}

// A search that fails on a real directory: flagscan counts, then lists,
// each stopping at the entry the failure stood on.  The nth entry looked at
// fails: the count has the entries before it, and the listing never more
// than the count nor a name twice.
TEST_F(HostFaults, FlagscanStopsWhereASearchOfARealDirectoryFails) {
    const std::vector<std::string> names = {"A.TXT", "B.TXT", "C.TXT"};
    for (const std::string& n : names) dir.write(n, "x");
    RunResult whole = run_faulty({program("flagscan"), "*.TXT"}, "");
    ASSERT_NE(whole.out.find(": 3\n"), std::string::npos) << whole.out;
    const int all = static_cast<int>(names.size());
    for (int nth = 1; nth <= 2 * all + 1; ++nth) {
        RunResult r = run_faulty({program("flagscan"), "*.TXT"},
                                 "dirs.dir_info=" + std::to_string(nth) + ":21");
        int listed = 0;
        for (const std::string& n : names) {
            size_t at = r.out.find(n);
            if (at == std::string::npos) continue;
            ++listed;
            EXPECT_EQ(r.out.find(n, at + 1), std::string::npos) << nth << ": " << r.out;
        }
        if (nth == 1) {  // the count's first entry
            EXPECT_EQ(r.out, "\nNo files.\n") << nth;
            EXPECT_EQ(r.status, 1) << nth;
            continue;
        }
        int counted = nth <= all ? nth - 1 : all;
        int shown = nth <= all ? counted : std::min(nth - 1 - all, all);
        EXPECT_NE(r.out.find(": " + std::to_string(counted) + "\n"), std::string::npos)
            << nth << ": " << r.out;
        EXPECT_EQ(listed, shown) << nth << ": " << r.out;
        EXPECT_EQ(r.status, whole.status) << nth;
    }
}

TEST_F(HostFaults, AFaultSettingThatCannotBeReadStopsTheProgramOnTheHostToo) {
    dir.write("NOTES.TXT", "a\r\n");
    RunResult r = run_faulty({program("rowtally"), "NOTES.TXT"}, "files.bogus=1:5");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("TOOLKIT_FAULTS"), std::string::npos);
}

}  // namespace
