#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/short_names.h"
#include "platform/tests/settled_dir.h"
#include "tests/support/run.h"

namespace {

// The listings the look-ups below keep, as a machine keeps its own.
pc::host::ShortCache& names_kept() {
    static pc::host::ShortCache c;
    return c;
}

using testsupport::program;
using testsupport::run;
using testsupport::RunOptions;

// The defaults are values no real file gives for the date and clock fields (date 0, hour -1), so a
// file that could not be read fails a comparison with an expected date or hour.
struct Stamp {
    long mtime = 0;
    int date = 0;  // yyyymmdd
    int hour = -1, minute = -1, second = -1;
    long atime = 0;
};

// Reads the entry itself with lstat, so a symbolic link would report its own times and not those
// of its target. If the entry is missing, the defaults come back unchanged.
Stamp stamp_of(const std::string& path) {
    struct stat st;
    Stamp s;
    if (lstat(path.c_str(), &st) != 0) return s;
    tm lt;
    localtime_r(&st.st_mtime, &lt);
    // Packs the local date into one decimal number, so that a single comparison covers year, month
    // and day: tm_year 91, tm_mon 11 and tm_mday 25 give 19911225.
    s.date = (lt.tm_year + 1900) * 10000 + (lt.tm_mon + 1) * 100 + lt.tm_mday;
    s.hour = lt.tm_hour, s.minute = lt.tm_min, s.second = lt.tm_sec;
    s.atime = st.st_atim.tv_sec;
    s.mtime = st.st_mtim.tv_sec;
    return s;
}

class StampitHost : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* f :
             {"a.txt", "B.TXT", "r.txt", ".hidden.txt", "Long File Name.text", "d.txt/inner.txt"})
            dir.write(f, "x");
        chmod((dir.path() + "/r.txt").c_str(), 0444);
        timespec old[2] = {{700000000, 0}, {700000000, 0}};  // 1992
        for (const char* f :
             {"a.txt", "B.TXT", "r.txt", ".hidden.txt", "Long File Name.text", "d.txt"})
            utimensat(AT_FDCWD, (dir.path() + "/" + f).c_str(), old, 0);
        // C: is the tree itself: the temporary directory's own alias in the
        // system's shared temporary directory could change while other
        // programs add entries there, and stampit works with absolute paths.
        opt.cwd = dir.path();
        opt.env = {"TOOLKIT_DRIVES=C=" + dir.path()};
    }
    testsupport::RunResult stampit(std::vector<std::string> args) {
        args.insert(args.begin(), program("stampit"));
        return run(args, opt);
    }
    Stamp stamp(const char* name) { return stamp_of(dir.path() + "/" + name); }
    // A file outside the tree, stamped in 1992, and a link in the tree named
    // name to it; *target is the file's path.
    void link_outside(const std::string& name, std::string* target) {
        *target = elsewhere.write("t.txt", "outside");
        timespec old[2] = {{700000000, 0}, {700000000, 0}};
        utimensat(AT_FDCWD, target->c_str(), old, 0);
        ASSERT_EQ(symlink(target->c_str(), (dir.path() + "/" + name).c_str()), 0);
    }
    testsupport::TempDir dir;
    testsupport::TempDir elsewhere;
    RunOptions opt;
};

TEST_F(StampitHost, StampsTheMatchingFilesAndNothingElse) {
    auto r = stampit({"*.TXT", "12-25-91", "9:"});
    // The system lines hold today's date and the present time; the rest is fixed.
    int mo, d, y, h, mi, sec, fmi;
    // All seven conversions must succeed before the numbers are used below. The scan ignores
    // differences in white space and padding, and checks nothing after the last number, so the
    // full text is compared separately.
    ASSERT_EQ(std::sscanf(r.out.c_str(),
                          "\nSystem date: %d-%d-%d\nSystem time: %d:%d:%d\n  File date: "
                          "12-25-1991\n  File time: 09:%d",
                          &mo, &d, &y, &h, &mi, &sec, &fmi),
              7)
        << r.out;
    // Rebuilds the whole output from the scanned numbers, which pins down the padding and line
    // ends too. The file's minute is the system minute, because "9:" gives only an hour, and its
    // seconds are 00.
    char want[256];
    std::snprintf(
        want, sizeof want,
        "\nSystem date: %02d-%02d-%04d\nSystem time: %02d:%02d:%02d\n  File date: 12-25-1991\n"
        "  File time: 09:%02d:00\n3 files modified.\n",
        mo, d, y, h, mi, sec, mi);
    EXPECT_EQ(r.out, want);
    EXPECT_EQ(fmi, mi) << "the minute is kept";
    int minute = mi;
    for (const char* f : {"a.txt", "B.TXT", "r.txt"}) {
        Stamp s = stamp(f);
        EXPECT_EQ(s.date, 19911225) << f;
        // Packs the time as hhmmss: with minute 5, 09:05:00 becomes 90500.
        EXPECT_EQ(s.hour * 10000 + s.minute * 100 + s.second, 90000 + minute * 100) << f;
        EXPECT_EQ(s.atime, 700000000) << f << ": the access time changed";
    }
    // The directory d.txt fits the pattern by name, so its unchanged time shows that directories
    // are passed over.
    for (const char* f : {".hidden.txt", "Long File Name.text", "d.txt"})
        EXPECT_EQ(stamp(f).mtime, 700000000) << f << " was stamped";
}

TEST_F(StampitHost, AliasesAndSingleFiles) {
    std::string lfn = pc::host::short_alias("Long File Name.text", 0);
    // Lower case is used to show that an alias is accepted whatever its case. The cast to unsigned
    // char is needed because tolower is undefined for negative values other than EOF.
    for (char& c : lfn) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto r = stampit({lfn, "2-29-2000", "23:59"});
    EXPECT_NE(r.out.find("\n1 file modified.\n"), std::string::npos) << r.out;
    // The status of a successful run is the number of files modified, here one.
    EXPECT_EQ(r.status, 1);
    Stamp s = stamp("Long File Name.text");
    EXPECT_EQ(s.date, 20000229);
    EXPECT_EQ(s.hour * 100 + s.minute, 2359);
    r = stampit({"*.txt", "12-25"});  // the current year is kept
    EXPECT_NE(r.out.find("\n3 files modified.\n"), std::string::npos) << r.out;
    time_t now = time(nullptr);
    tm lt;
    localtime_r(&now, &lt);
    EXPECT_EQ(stamp("a.txt").date, (lt.tm_year + 1900) * 10000 + 1225);
    r = stampit({"a.txt", "12-25-2001"});
    EXPECT_EQ(stamp("a.txt").date, 20011225);
    // The output shows the year after the addition, 5 + 1900 = 1905, and the run still ends in an
    // error.
    r = stampit(
        {"a.txt", "1-2-5"});  // years below 1900 gain 1900, then the packed range holds it at 1980
    EXPECT_NE(r.out.find("File date: 01-02-1905"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nError -4"), std::string::npos) << r.out;
}

TEST_F(StampitHost, MessagesAndStatusesOfEveryOutcome) {
    struct Case {
        std::vector<std::string> args;
        std::string tail;
        int status;
    } cases[] = {
        {{}, "Use: STAMPIT file_spec [month-day-year] [hour:minute]\n", 0},
        {{"A..B"}, "\nInvalid file specification.\n", 1},
        {{"LONGNAME1.TXT"}, "\nInvalid file specification.\n", 1},
        {{std::string(500, 'x')}, "\nInvalid file specification.\n", 1},
        {{"Q:\\X"}, "\nInvalid file specification.\n", 1},
        {{"*.XYZ"}, "\nNo files found.\n", 3},
        {{".NOPE.TXT"}, "\nInvalid file specification.\n", 1},
        {{".HIDDEN.TXT"}, "\nNo files found.\n", 3},  // the host name of a hidden file
        {{pc::host::short_alias(".hidden.txt", 0)}, "\nNo files found.\n", 3},
        {{"*.TXT", "2-30-1992"}, "  File date: 02-30-1992\n  File time: ", 247},
        {{"*.TXT", "25:00"}, "\nInvalid time.\n", 246},
        {{"*.TXT", "257:00"}, "\nInvalid time.\n", 246},
        {{"*.TXT", "1-1-1979"}, "\nError -4\n", 252},
        {{"d.txt"}, "\nNo files modified.\n", 0},
        {{"*.TXT", "extra", "words"}, "\n3 files modified.\n", 3},
    };
    for (const Case& c : cases) {
        auto r = stampit(c.args);
        EXPECT_NE(r.out.find(c.tail), std::string::npos)
            << (c.args.empty() ? "" : c.args[0]) << "\n"
            << r.out;
        EXPECT_EQ(r.status, c.status) << (c.args.empty() ? "" : c.args[0]);
    }
    auto r = stampit({"*.TXT", "2-30-1992"});
    EXPECT_TRUE(r.out.size() > 16 && r.out.substr(r.out.size() - 15) == "\nInvalid date.\n")
        << r.out;
    for (const char* f : {".hidden.txt", "Long File Name.text", "d.txt"})
        EXPECT_EQ(stamp(f).mtime, 700000000) << f << " was stamped";
}

// An argument with a - or a : that is not wholly a date or a time is
// refused before anything is echoed or stamped; the ISO form is a date.
TEST_F(StampitHost, ArgumentsThatAreNotADateOrATimeAreRefusedAndNothingIsStamped) {
    struct Case {
        std::vector<std::string> args;
        std::string tail;
        int status;
    } cases[] = {
        {{"a.txt", "12-25-91", "-1:00"}, "\nInvalid date.\n", 247},
        {{"a.txt", "-5"}, "\nInvalid date.\n", 247},
        {{"a.txt", "12-25-"}, "\nInvalid date.\n", 247},
        {{"a.txt", "12--25-91"}, "\nInvalid date.\n", 247},
        {{"a.txt", "1-2-3-4"}, "\nInvalid date.\n", 247},
        {{"a.txt", "12-25x-91"}, "\nInvalid date.\n", 247},
        {{"a.txt", "2026-12-25x"}, "\nInvalid date.\n", 247},
        {{"a.txt", "1:2:3"}, "\nInvalid time.\n", 246},
        {{"a.txt", ":30"}, "\nInvalid time.\n", 246},
        {{"a.txt", "9:3O"}, "\nInvalid time.\n", 246},
        {{"a.txt", "12-25-91", "+9:00"}, "\nInvalid time.\n", 246},
    };
    for (const Case& c : cases) {
        auto r = stampit(c.args);
        std::string label = c.args[1] + (c.args.size() > 2 ? " " + c.args[2] : "");
        ASSERT_GE(r.out.size(), c.tail.size()) << label;
        EXPECT_EQ(r.out.substr(r.out.size() - c.tail.size()), c.tail) << label << "\n" << r.out;
        EXPECT_EQ(r.out.find("File date"), std::string::npos) << label << ": echoed\n" << r.out;
        EXPECT_EQ(r.status, c.status) << label;
        EXPECT_EQ(stamp("a.txt").mtime, 700000000) << label << ": a.txt was stamped";
    }
    auto r = stampit({"a.txt", "2026-12-25", "9:30"});
    EXPECT_NE(r.out.find("  File date: 12-25-2026\n  File time: 09:30:00\n1 file modified.\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(stamp("a.txt").date, 20261225);
    EXPECT_EQ(r.status, 1);
}

// A count that would reach the shell as 0, as a smaller count or as a
// failure code arrives as 245.
TEST(StampitCount, CountsOf245AndMoreArriveAs245) {
    for (int files : {245, 246, 247, 256, 300}) {
        testsupport::TempDir dir;
        for (int i = 0; i < files; ++i) dir.write("F" + std::to_string(i) + ".TXT", "x");
        RunOptions opt;
        opt.cwd = dir.path();
        opt.env = {"TOOLKIT_DRIVES=C=" + dir.path()};
        auto r = run({program("stampit"), "*.TXT", "1-1-2000", "1:00"}, opt);
        EXPECT_NE(r.out.find("\n" + std::to_string(files) + " files modified.\n"),
                  std::string::npos)
            << files;
        EXPECT_EQ(r.status, 245) << files;
    }
}

// A stamp a directory entry cannot hold is refused whole: the date shown as
// typed, the invalid-date message and status, and no file touched.
TEST_F(StampitHost, DatesADirectoryEntryCannotHoldAreRefusedAndNothingIsTouched) {
    struct Case {
        std::vector<std::string> args;
        std::string shown, tail;
        int status;
    } cases[] = {
        {{"a.txt", "12-25-67536", "1:00"}, "File date: 12-25-67536", "\nInvalid date.\n", 247},
        {{"a.txt", "1-1-2108", "1:00"}, "File date: 01-01-2108", "\nInvalid date.\n", 247},
        {{"a.txt", "1-1-99999999999", "1:00"}, "File date: 01-01-", "\nInvalid date.\n", 247},
        {{"a.txt", "1-1-1979", "1:00"}, "File date: 01-01-1979", "\nError -4\n", 252},
        {{"a.txt", "1-1-2000", "300:00"}, "File date: 01-01-2000", "\nInvalid time.\n", 246},
        {{"a.txt", "1-1-2000", "1:99999"}, "File date: 01-01-2000", "\nInvalid time.\n", 246},
    };
    for (const Case& c : cases) {
        auto r = stampit(c.args);
        EXPECT_NE(r.out.find(c.shown), std::string::npos) << c.args[1] << "\n" << r.out;
        ASSERT_GE(r.out.size(), c.tail.size());
        EXPECT_EQ(r.out.substr(r.out.size() - c.tail.size()), c.tail) << c.args[1];
        EXPECT_EQ(r.status, c.status) << c.args[1];
        EXPECT_EQ(stamp("a.txt").mtime, 700000000) << c.args[1] << ": a.txt was stamped";
    }
    // The last moment there is still is one.
    auto r = stampit({"a.txt", "12-31-2107", "23:59"});
    EXPECT_NE(r.out.find("\n1 file modified.\n"), std::string::npos) << r.out;
    EXPECT_EQ(stamp("a.txt").date, 21071231);
    EXPECT_EQ(stamp("a.txt").hour * 100 + stamp("a.txt").minute, 2359);
}

// A link the pattern matches is left alone, and so is its target; stampit
// names it among the files it did not modify.
TEST_F(StampitHost, SymbolicLinksAreNeverFollowedAndAreNamed) {
    std::string target;
    ASSERT_NO_FATAL_FAILURE(link_outside("link.txt", &target));
    auto r = stampit({"*.*", "01-02-1995", "10:00"});
    EXPECT_NE(r.out.find("\n4 files modified.\nNot modified: C:\\LINK.TXT\n"), std::string::npos)
        << r.out;
    EXPECT_EQ(r.status, 4);
    EXPECT_EQ(stamp_of(target).mtime, 700000000) << "the link's target was stamped";
    EXPECT_EQ(stamp("a.txt").date, 19950102);
    r = stampit({"link.txt", "01-02-1995", "10:00"});
    EXPECT_NE(r.out.find("\nNo files modified.\nNot modified: C:\\LINK.TXT\n"), std::string::npos)
        << r.out;
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(stamp_of(target).mtime, 700000000);
}

// Names as the host has them, long ones and those in directories too.
TEST_F(StampitHost, LongHostNamesAreTakenAsTheirShortNames) {
    dir.write("sub dir/Other Long Name.txt", "x");
    auto r = stampit({"Long File Name.text", "2-29-2000", "23:59"});
    EXPECT_NE(r.out.find("\n1 file modified.\n"), std::string::npos) << r.out;
    EXPECT_EQ(stamp("Long File Name.text").date, 20000229);
    r = stampit({"sub dir/Other Long Name.txt", "3-3-2003", "3:03"});
    EXPECT_NE(r.out.find("\n1 file modified.\n"), std::string::npos) << r.out;
    EXPECT_EQ(stamp("sub dir/Other Long Name.txt").date, 20030303);
    // A long name with no file behind it is reported as an invalid specification, unlike a
    // well-formed pattern that matches nothing, which gives "No files found."
    r = stampit({"No Such Long Name.text", "2-29-2000"});
    EXPECT_NE(r.out.find("\nInvalid file specification.\n"), std::string::npos) << r.out;
}

// A file named by its host names is stamped by them, without its alias
// being worked out; every outcome is the one its 8.3 name typed gives.
TEST_F(StampitHost, AFileNamedAsOnTheHostFaresAsItsShortName) {
    std::string target;
    ASSERT_NO_FATAL_FAILURE(link_outside("Long Link Name.text", &target));
    timespec old[2] = {{700000000, 0}, {700000000, 0}};
    dir.write(".Long hidden name.text", "x");
    dir.write("Long Dir Name/x.txt", "x");
    dir.write("Read Only Long.text", "x");
    chmod((dir.path() + "/Read Only Long.text").c_str(), 0444);
    // Nine levels of long names: the 8.3 form is longer than a path may be.
    std::string deep;
    for (int i = 0; i < 9; ++i) deep += (deep.empty() ? "" : "/") + std::string("Level long ") +
                                        std::to_string(i);
    dir.write(deep + "/Deep Long Name.text", "x");
    deep += "/Deep Long Name.text";
    struct Case {
        std::string host;  // relative to C:\, '/' separated
        std::vector<std::string> dates;  // with a time: the clock's would move between runs
        std::string tail;
        int status;
        bool stamped;
    } cases[] = {
        {"Long File Name.text", {"2-29-2000", "23:59"}, "\n1 file modified.\n", 1, true},
        {"Read Only Long.text", {"3-3-2003", "3:03"}, "\n1 file modified.\n", 1, true},
        {"Long Link Name.text", {"3-3-2003", "3:03"}, "\nNo files modified.\nNot modified: C:\\", 0,
         false},
        {".Long hidden name.text", {"3-3-2003", "3:03"}, "\nNo files found.\n", 3, false},
        {"Long Dir Name", {"3-3-2003", "3:03"}, "\nNo files modified.\n", 0, false},
        {"Long File Name.text", {"1-2-5"}, "\nError -4\n", 252, false},
        {deep, {"3-3-2003", "3:03"}, "\nInvalid file specification.\n", 1, false},
    };
    for (const Case& c : cases) {
        std::string shown;
        ASSERT_EQ(pc::host::short_path_of(names_kept(), dir.path(), c.host, shown), 0) << c.host;
        std::string out[2];
        for (int typed = 0; typed < 2; ++typed) {
            utimensat(AT_FDCWD, (dir.path() + "/" + c.host).c_str(), old, AT_SYMLINK_NOFOLLOW);
            std::vector<std::string> args = {typed ? c.host : "\\" + shown};
            args.insert(args.end(), c.dates.begin(), c.dates.end());
            auto r = stampit(args);
            EXPECT_NE(r.out.find(c.tail), std::string::npos) << args[0] << "\n" << r.out;
            EXPECT_EQ(r.status, c.status) << args[0];
            // All but the system's date and time, which move between the runs.
            size_t cut = r.out.find("\n", r.out.find("System time"));
            out[typed] = cut == std::string::npos ? r.out : r.out.substr(cut);
            struct stat st;
            ASSERT_EQ(lstat((dir.path() + "/" + c.host).c_str(), &st), 0);
            EXPECT_EQ(st.st_mtime != 700000000, c.stamped) << args[0];
        }
        EXPECT_EQ(out[1], out[0]) << c.host;
    }
    EXPECT_EQ(stamp_of(target).mtime, 700000000) << "the link's target was stamped";
}

// The fault: an alias typed a minute ago reached the sibling made
// since.  Now it names the same directory whatever appears beside it.
TEST_F(StampitHost, AnAliasKeepsNamingItsDirectoryWhenASiblingAppears) {
    // The order matters: the alias is taken while only longdirname_b exists, then a sibling is
    // made that differs in the last letter and sorts before it.
    dir.write("longdirname_b/x.txt", "b");
    std::string alias = pc::host::short_alias("longdirname_b", 0);
    ASSERT_EQ(mkdir((dir.path() + "/longdirname_a").c_str(), 0755), 0);
    dir.write("longdirname_a/x.txt", "a");
    auto r = stampit({alias + "\\X.TXT", "3-3-2003", "3:03"});
    EXPECT_NE(r.out.find("\n1 file modified.\n"), std::string::npos) << r.out;
    EXPECT_EQ(stamp("longdirname_b/x.txt").date, 20030303);
    EXPECT_NE(stamp("longdirname_a/x.txt").date, 20030303);
}

// Two long names whose first aliases are one: the shared alias means
// neither and stamps nothing; each name's own alias stamps that file alone.
TEST_F(StampitHost, AnAliasTwoNamesWouldShareIsRefused) {
    // Maps each alias to the first long name that produced it. When emplace finds the alias
    // already present, it points to the earlier name, which becomes one, and the current name
    // becomes two, ending the loop.
    std::map<std::string, std::string> seen;
    std::string one, two;
    for (int i = 0; two.empty(); ++i) {
        std::string n = "colliding name " + std::to_string(i) + ".txt";
        auto [it, fresh] = seen.emplace(pc::host::short_alias(n, 0), n);
        if (!fresh) one = it->second, two = n;
    }
    std::string shared = pc::host::short_alias(one, 0);
    dir.write(one, "1");
    dir.write(two, "2");
    timespec old[2] = {{700000000, 0}, {700000000, 0}};
    // These files are made after the fixture set its old times, so they need their own for the
    // unchanged checks below.
    for (const std::string& f : {one, two})
        utimensat(AT_FDCWD, (dir.path() + "/" + f).c_str(), old, 0);
    auto r = stampit({shared, "3-3-2003", "3:03"});
    EXPECT_NE(r.out.find("\nNo files found.\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(stamp(one.c_str()).mtime, 700000000);
    EXPECT_EQ(stamp(two.c_str()).mtime, 700000000);
    // The listing from flagscan must show the second name's own alias and must not show the shared
    // one, so both programs are held to the same naming.
    auto list = run({program("flagscan"), "*.TXT"}, opt);
    std::string own = pc::host::short_alias(two, 1);
    ASSERT_NE(list.out.find(own), std::string::npos) << list.out;
    EXPECT_EQ(list.out.find(shared), std::string::npos) << list.out;
    r = stampit({own, "3-3-2003", "3:03"});
    EXPECT_NE(r.out.find("\n1 file modified.\n"), std::string::npos) << r.out;
    EXPECT_EQ(stamp(two.c_str()).date, 20030303);
    EXPECT_EQ(stamp(one.c_str()).mtime, 700000000);
}

// Four names of which two share a first alias and give it up, and a third
// whose next alias is that same alias: every alias flagscan lists reaches
// its file in flagscan, rowtally and stampit, and a pattern stamps them all.
TEST_F(StampitHost, EveryListedAliasReachesItsFile) {
    const std::vector<std::string> names = {"Long name 52614.text", "Long name 87254.text",
                                            "Long name 92170.text", "Long name 66226.text"};
    timespec old[2] = {{700000000, 0}, {700000000, 0}};
    for (const std::string& n : names) {
        dir.write(n, "one\r\ntwo\r\n");
        utimensat(AT_FDCWD, (dir.path() + "/" + n).c_str(), old, 0);
    }
    auto list = run({program("flagscan"), "*.TEX"}, opt);  // with the fixture's long name
    ASSERT_NE(list.out.find(": 5\n"), std::string::npos) << list.out;
    for (const std::string& n : names) {
        std::string alias = pc::host::short_name_of(names_kept(), dir.path(), n);
        SCOPED_TRACE(n + " as " + alias);
        EXPECT_NE(list.out.find(alias), std::string::npos) << list.out;
        auto one = run({program("flagscan"), "C:\\" + alias}, opt);
        EXPECT_NE(one.out.find(": 1\n"), std::string::npos) << one.out;
        auto count = run({program("rowtally"), alias}, opt);
        EXPECT_EQ(count.out.find("File not found."), std::string::npos) << count.out;
        EXPECT_EQ(count.status, 0) << count.out;
    }
    auto r = stampit({"C:\\*.TEX", "3-3-2003", "3:03"});
    EXPECT_NE(r.out.find("\n5 files modified.\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Not modified"), std::string::npos) << r.out;
    for (const std::string& n : names) EXPECT_EQ(stamp(n.c_str()).date, 20030303) << n;
}

// Files come and go beside the ones walked, with long names whose first
// aliases are those of walked files, so that those files' aliases move
// while the walk goes on: every file that stays is stamped, and counted.
TEST_F(StampitHost, AWalkOfADirectoryChangedMeanwhileStampsEveryFileThatStays) {
    const int stable = 1500;
    timespec old[2] = {{700000000, 0}, {700000000, 0}};
    std::set<std::string> firsts;
    for (int i = 0; i < stable; ++i) {
        std::string n = "Stable name " + std::to_string(i) + ".text";
        dir.write(n, "s");
        utimensat(AT_FDCWD, (dir.path() + "/" + n).c_str(), old, 0);
        firsts.insert(pc::host::short_alias(n, 0));
    }
    std::vector<std::string> meeting;
    for (int i = stable; meeting.size() < 30; ++i) {
        std::string n = "Stable name " + std::to_string(i) + ".text";
        if (firsts.count(pc::host::short_alias(n, 0))) meeting.push_back(dir.path() + "/" + n);
    }
    std::atomic<bool> done{false};
    std::atomic<int> rounds{0};
    std::thread churn([&] {
        while (!done) {
            for (const std::string& p : meeting) {
                int fd = open(p.c_str(), O_CREAT | O_WRONLY, 0644);
                if (fd >= 0) close(fd);
            }
            for (const std::string& p : meeting) unlink(p.c_str());
            ++rounds;
        }
    });
    auto r = stampit({"*.TEX", "3-3-2003", "3:03"});
    done = true;
    churn.join();
    EXPECT_GT(rounds.load(), 0);
    int stamped = 0;
    for (int i = 0; i < stable; ++i)
        stamped += stamp(("Stable name " + std::to_string(i) + ".text").c_str()).date == 20030303;
    EXPECT_EQ(stamped, stable);
    // Besides them the fixture's one long name with that extension, and
    // those of the others that were there when their turn came.
    int n = 0;
    size_t at = r.out.find(" files modified.\n");
    ASSERT_NE(at, std::string::npos) << r.out.substr(0, 400);
    n = std::atoi(r.out.c_str() + r.out.rfind('\n', at) + 1);
    EXPECT_GE(n, stable + 1);
    EXPECT_LE(n, stable + 1 + static_cast<int>(meeting.size()));
    for (int i = 0; i < stable; ++i) {
        std::string host = "Stable name " + std::to_string(i) + ".text";
        EXPECT_EQ(r.out.find("\\" + pc::host::short_alias(host, 0) + "\n"), std::string::npos)
            << host << " named as not modified";
    }
}

// As a user who may not list the directory above the working one, and with
// a file in it that the user may read but not stamp.
TEST(StampitUser, WorksBelowADirectoryThatCannotBeListedAndCountsOnlyWhatItStamped) {
    testsupport::TestUser u;
    std::string why;
    // Without a usable test user the test is skipped with the reason given, not failed.
    if (!testsupport::test_user(&u, &why)) GTEST_SKIP() << why;
    std::string inner = testsupport::unlisted_parent(u);
    ASSERT_FALSE(inner.empty());
    for (const char* f : {"/f.txt", "/g.txt", "/theirs.txt"}) {
        int fd = open((inner + f).c_str(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0);
        close(fd);
        // The first two files are handed to the test user, while theirs.txt stays with the account
        // that created it. Mode 0644 lets others read it, but setting an explicit time takes
        // ownership or privilege.
        if (std::string(f) != "/theirs.txt") {
            ASSERT_EQ(
                chown((inner + f).c_str(), static_cast<uid_t>(u.uid), static_cast<gid_t>(u.gid)),
                0);
        }
        timespec old[2] = {{700000000, 0}, {700000000, 0}};
        utimensat(AT_FDCWD, (inner + f).c_str(), old, 0);
    }
    RunOptions o;
    o.cwd = inner;
    o.uid = u.uid;
    o.gid = u.gid;
    // Drive C: starts at the user's home, above the working directory, which is why the report
    // below gives a path through PERM and INNER.
    o.env = {"TOOLKIT_DRIVES=C=" + u.home};
    auto r = run({program("stampit"), "f.txt", "1-1-2001", "1:00"}, o);
    EXPECT_NE(r.out.find("\n1 file modified.\n"), std::string::npos) << r.out << r.err;
    EXPECT_EQ(stamp_of(inner + "/f.txt").date, 20010101);
    // The pattern matches three files, but only the two the user owns are counted. The third is
    // named in the report and keeps its old time.
    r = run({program("stampit"), "*.txt", "2-2-2002", "2:00"}, o);
    EXPECT_NE(r.out.find("\n2 files modified.\nNot modified: C:\\PERM\\INNER\\THEIRS.TXT\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(stamp_of(inner + "/theirs.txt").mtime, 700000000);
    EXPECT_EQ(stamp_of(inner + "/g.txt").date, 20020202);
    for (const char* f : {"/f.txt", "/g.txt", "/theirs.txt"}) unlink((inner + f).c_str());
}

// Uses a machine description in place of host files, so the clock is fixed and the whole output
// can be compared exactly.
TEST(StampitSim, ManyFilesOnASimulatedMachine) {
    testsupport::TempDir dir;
    std::string desc =
        dir.write("machine.txt",
                  "clock.date = 1991-12-25\nclock.time = 12:00:00\n"
                  "file.C:\\MANY\\F###.TXT = count=101\nfile.C:\\MANY\\H.TXT = attrs=HA\n"
                  "file.C:\\MANY\\R.TXT = attrs=RA\n");
    RunOptions o;
    o.env = {"TOOLKIT_MACHINE=" + desc};
    auto r = run({program("stampit"), "C:\\MANY\\*.TXT"}, o);
    // The count is the 101 numbered files plus the read-only R.TXT; H.TXT, marked hidden, is left
    // out. With no date or time given, the File date and File time lines do not appear.
    EXPECT_EQ(r.out, "\nSystem date: 12-25-1991\nSystem time: 11:59:59\n102 files modified.\n");
    EXPECT_EQ(r.status, 102);
    r = run({program("stampit"), "C:\\MANY\\F1??.TXT", "7:30"}, o);
    EXPECT_EQ(r.out,
              "\nSystem date: 12-25-1991\nSystem time: 11:59:59\n  File date: 12-25-1991\n"
              "  File time: 07:30:00\n2 files modified.\n");
}

// As a user who may list but not search one directory and search but not
// list another: whatever needs what the user may not do is "Access denied."
// in flagscan and stampit, never their answer for a directory with nothing
// in it.
TEST(StampitUser, ADirectoryThatCannotBeListedOrSearchedIsAccessDenied) {
    testsupport::TestUser u;
    std::string why;
    if (!testsupport::test_user(&u, &why)) GTEST_SKIP() << why;
    struct Dir {
        const char* name;
        mode_t mode;
    } dirs[] = {{"listonly", 0704}, {"nolist", 0701}, {"empty", 0755}};
    for (const Dir& d : dirs) {
        std::string p = u.home + "/" + d.name;
        ASSERT_EQ(mkdir(p.c_str(), 0700), 0);
        if (std::string(d.name) != "empty") {
            int fd = open((p + "/a.txt").c_str(), O_CREAT | O_WRONLY, 0644);
            ASSERT_GE(fd, 0);
            close(fd);
            ASSERT_EQ(chown((p + "/a.txt").c_str(), static_cast<uid_t>(u.uid),
                            static_cast<gid_t>(u.gid)),
                      0);
        }
        ASSERT_EQ(chmod(p.c_str(), d.mode), 0);  // root's directory: the user has the others' bits
    }
    RunOptions o;
    o.cwd = u.home;
    o.uid = u.uid;
    o.gid = u.gid;
    o.env = {"TOOLKIT_DRIVES=C=" + u.home};
    // flagscan's answers first: it stamps nothing.
    struct Case {
        std::vector<std::string> args;
        std::string want;
    } cases[] = {
        {{"flagscan", "LISTONLY\\*.*"}, "\nAccess denied.\n"},
        {{"flagscan", "NOLIST\\*.*"}, "\nAccess denied.\n"},
        {{"flagscan", "LISTONLY\\A.TXT"}, "\nAccess denied.\n"},
        {{"flagscan", "NOLIST\\A.TXT"}, ": 1\n"},
        {{"flagscan", "EMPTY\\*.*"}, "\nNo files.\n"},
        {{"stampit", "LISTONLY\\*.*", "1-1-2001", "1:00"}, "\nAccess denied.\n"},
        {{"stampit", "NOLIST\\*.*", "1-1-2001", "1:00"}, "\nAccess denied.\n"},
        {{"stampit", "LISTONLY\\A.TXT", "1-1-2001", "1:00"}, "\nAccess denied.\n"},
        {{"stampit", "NOLIST\\A.TXT", "1-1-2001", "1:00"}, "\n1 file modified.\n"},
        {{"stampit", "EMPTY\\*.*", "1-1-2001", "1:00"}, "\nNo files found.\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv = c.args;
        argv[0] = program(argv[0]);
        auto r = run(argv, o);
        EXPECT_NE(r.out.find(c.want), std::string::npos)
            << c.args[0] << " " << c.args[1] << ":" << r.out << r.err;
    }
    for (const Dir& d : dirs) {
        std::string p = u.home + "/" + d.name;
        chmod(p.c_str(), 0700);
        unlink((p + "/a.txt").c_str());
        rmdir(p.c_str());
    }
}

// In a directory of many long names the first look-up by alias saves the
// directory's 8.3 view in the user's cache and later ones read it: a file
// typed by its alias is stamped, and counted by rowtally by its alias and
// in lower case, alike with the saved view, before it and with it switched
// off.  A simulated machine's directories are never saved.
TEST(StampitBigDirectory, AnAliasMeansItsFileWithTheSavedViewAsWithout) {
    testsupport::TempDir dir, cache;
    std::vector<std::string> names;
    for (int i = 0; i < 1100; ++i) {
        char n[32];
        std::snprintf(n, sizeof n, "Long name %04d.text", i);
        names.push_back(n);
        dir.write(n, i == 500 ? "a\r\nb\r\n" : "");
    }
    const std::string one = names[500], beside = names[501];
    pc::host::ShortView view;
    pc::host::short_view_build(names, &view);
    std::string alias = view.dos(static_cast<size_t>(view.ref().spelt(one)));
    std::string lower = one;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    ASSERT_TRUE(settled_dir::wait_settled(dir.path()));
    auto saved = [&] {
        int n = 0;
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(cache.path(), ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            n += it->is_regular_file() ? 1 : 0;
        return n;
    };
    struct Case {
        std::string what, env;
        int saved_after;
    } cases[] = {
        {"first look-up", "", 1},
        {"the saved view", "", 1},
        {"switched off", "TOOLKIT_NAME_INDEX=off", 1},
    };
    for (const Case& c : cases) {
        RunOptions o;
        o.cwd = dir.path();
        o.env = {"TOOLKIT_DRIVES=C=" + dir.path(), "XDG_CACHE_HOME=" + cache.path()};
        if (!c.env.empty()) o.env.push_back(c.env);
        timespec old[2] = {{700000000, 0}, {700000000, 0}};  // 1992
        for (const std::string& n : {one, beside})
            utimensat(AT_FDCWD, (dir.path() + "/" + n).c_str(), old, 0);
        auto r = run({program("stampit"), alias, "3-4-2005", "6:07"}, o);
        EXPECT_NE(r.out.find("\n1 file modified.\n"), std::string::npos) << c.what << r.out;
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_EQ(stamp_of(dir.path() + "/" + one).date, 20050304) << c.what;
        EXPECT_EQ(stamp_of(dir.path() + "/" + beside).mtime, 700000000) << c.what;
        for (const std::string& typed : {alias, lower}) {
            auto n = run({program("rowtally"), typed}, o);
            EXPECT_NE(n.out.find("Total lines in file =        2\n"), std::string::npos)
                << c.what << " " << typed << n.out << n.err;
        }
        EXPECT_EQ(saved(), c.saved_after) << c.what;
    }
    std::string desc = dir.write("machine.txt", "file.C:\\MANY\\F####.TXT = count=1100\n");
    RunOptions o;
    o.env = {"TOOLKIT_MACHINE=" + desc, "XDG_CACHE_HOME=" + cache.path() + "/sim"};
    auto r = run({program("rowtally"), "c:\\many\\f1000.txt"}, o);
    EXPECT_EQ(r.out, "This is not a text file.\n") << "the empty file found: " << r.err;
    EXPECT_FALSE(std::filesystem::exists(cache.path() + "/sim")) << "a simulated directory was saved";
}

}  // namespace
