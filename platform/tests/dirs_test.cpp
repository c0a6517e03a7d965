/*
 * Checks DOS directory searching from the bottom up: first the pure rules for names and
 * attributes, then searches, time stamps and attribute changes on real host files, and last which
 * machine owns the transfer area. The host tests see a temporary tree as drive D:, mapped through
 * an environment variable that takes effect on a reload. A search needs its transfer area set
 * first; find-first and find-next then leave each result there. The machine in use is shared
 * state, so each test or fixture selects its own before calling.
 */
#include "platform/dirs.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <string>

#include "platform/files.h"
#include "platform/forward.h"
#include "platform/host/drive_map.h"
#include "platform/host/host_machine.h"
#include "platform/host/short_names.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_machine.h"
#include "tests/support/run.h"

namespace {

// The 11-character form has no terminating NUL, so the length is given explicitly; the string then
// supplies one for c_str().
std::string fcb(const char* s) {
    char f[11];
    pc::fcb_form(s, f);
    return std::string(f, 11);
}

// A star fills only the rest of its own field and drops what follows it there: "A*B.TXT" becomes
// A, seven question marks and TXT. A question mark also matches the padding blank, so "A?" finds
// "A", but its blank third place refuses "ABC". A lone "*" leaves the extension blank and so
// misses "A.B", while "*.*" finds even "README".
TEST(DirsMatch, ElevenCharacterFormsAndMatching) {
    struct Form {
        const char* in;
        const char* out;
    } forms[] = {
        {"README", "README     "},
        {"a.b", "A       B  "},
        {"*.*", "???????????"},
        {"*", "????????   "},
        {"AB*.C*", "AB??????C??"},
        {"A*B.TXT", "A???????TXT"},
        {"LONGERNAME.TEXT", "LONGERNATEX"},
        {".", ".          "},
        {"..", "..         "},
        {"?.?", "?       ?  "},
        {"", "           "},
    };
    for (const Form& f : forms) EXPECT_EQ(fcb(f.in), f.out) << f.in;
    struct Match {
        const char *pattern, *name;
        bool match;
    } matches[] = {
        {"*.*", "README", true},     {"*.*", "A.B", true},         {"*", "A.B", false},
        {"*", "README", true},       {"?.?", "A", true},           {"?.?", "AB", false},
        {"R??D*", "READ.ME", false}, {"R??D*.*", "READ.ME", true}, {"*.TXT", "a.txt", true},
        {"*.*", ".", true},          {"*.*", "..", true},          {"A?", "A", true},
        {"A?", "ABC", false},
    };
    for (const Match& m : matches) {
        std::string p = fcb(m.pattern), n = fcb(m.name);
        EXPECT_EQ(pc::fcb_match(p.c_str(), n.c_str()), m.match) << m.pattern << " " << m.name;
    }
}

// Hidden (02h), system (04h) and directory (10h) entries are admitted only when the search asks
// for each such bit they carry: 02h refuses an entry of 06h. Read-only and archive bits do not
// keep an entry out, so 21h passes a search of 0. The label bit 08h must be asked for, and a
// search for 08h alone refuses ordinary files.
TEST(DirsMatch, SearchAttributeRules) {
    struct Case {
        int search, entry;
        bool admitted;
    } cases[] = {
        {0x00, 0x00, true},  {0x00, 0x21, true}, {0x00, 0x02, false}, {0x00, 0x10, false},
        {0x00, 0x04, false}, {0x02, 0x02, true}, {0x02, 0x06, false}, {0x06, 0x06, true},
        {0x10, 0x10, true},  {0x3F, 0x08, true}, {0x37, 0x08, false}, {0x08, 0x20, false},
        {0x08, 0x08, true},  {0x3F, 0x17, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pc::search_attr_admits(c.search, c.entry), c.admitted)
            << c.search << " " << c.entry;
}

// D: mapped to a temporary tree of every kind of entry, on the host machine.
class HostSearch : public ::testing::Test {
  protected:
    void SetUp() override {
        pc::machine_use(pc::host_machine());
        dir.write("plain.txt", "12345");
        dir.write("readonly.txt", "r");
        // Without the owner's write bit the file is expected to show the read-only attribute, 21h
        // instead of 20h.
        chmod((dir.path() + "/readonly.txt").c_str(), 0444);
        dir.write(".hidden", "h");
        dir.write("Long Name.text", "l");
        dir.write("sub/inner.txt", "i");
        // The pipe and the dangling link stand for entries that are neither file nor directory;
        // the link to sub must be followed and count as a directory.
        mkfifo((dir.path() + "/pipe").c_str(), 0644);
        EXPECT_EQ(symlink("sub", (dir.path() + "/tosub").c_str()), 0);
        EXPECT_EQ(symlink("nowhere", (dir.path() + "/dangling").c_str()), 0);
        setenv("TOOLKIT_DRIVES", ("D=" + dir.path()).c_str(), 1);
        // The variable alone changes nothing in a map already read, so the reload must follow it.
        pc::host::drive_map_reload();
    }
    void TearDown() override {
        unsetenv("TOOLKIT_DRIVES");
        // Reloading after the variable is gone keeps later tests from seeing D: on a tree that is
        // about to be deleted.
        pc::host::drive_map_reload();
    }
    // name -> attribute byte of every entry a search returns.
    static std::map<std::string, int> search(const char* path, int attr) {
        // A map makes the comparison independent of the order in which the host lists its entries.
        std::map<std::string, int> m;
        pc::FindData dta{};
        pc::file_dta_set(&dta);
        for (int r = pc::file_find_first(path, attr); r == 0; r = pc::file_find_next())
            m[dta.name] = dta.attr;
        return m;
    }
    testsupport::TempDir dir;
};

TEST_F(HostSearch, AttributesFollowTheHostEntries) {
    // The aliases are asked of the code that makes them, so the expected names do not depend on
    // how it shortens a name.
    std::string hidden = pc::host::short_alias(".hidden", 0);
    std::string longname = pc::host::short_alias("Long Name.text", 0);
    std::map<std::string, int> want = {
        {"PLAIN.TXT", 0x20}, {"READONLY.TXT", 0x21}, {hidden, 0x22}, {longname, 0x20},
        {"SUB", 0x10},       {"PIPE", 0x04},         {"TOSUB", 0x10},    {"DANGLING", 0x04},
    };
    EXPECT_EQ(search("D:\\*.*", 0x3F), want);  // no "." or ".." in a root
    // A search of 0 drops the hidden file, the directories and the 04h entries but keeps the
    // read-only file.
    std::map<std::string, int> plain = {
        {"PLAIN.TXT", 0x20}, {"READONLY.TXT", 0x21}, {longname, 0x20}};
    EXPECT_EQ(search("D:\\*.*", 0), plain);
    std::map<std::string, int> in_sub = {{".", 0x10}, {"..", 0x10}, {"INNER.TXT", 0x20}};
    EXPECT_EQ(search("D:\\SUB\\*.*", 0x10), in_sub);
    // Naming a directory without a wildcard finds the directory's own entry, not its contents, and
    // the case of the path does not matter.
    EXPECT_EQ(search("d:\\sub", 0x10), (std::map<std::string, int>{{"SUB", 0x10}}));
    // The host's long name is accepted in the path, but the result carries the alias.
    EXPECT_EQ(search("D:\\Long Name.text", 0),
              (std::map<std::string, int>{{longname, 0x20}}));
    EXPECT_TRUE(search("D:\\*.XYZ", 0x3F).empty());
    pc::FindData dta{};
    pc::file_dta_set(&dta);
    // Three failures are told apart: no match in an existing directory (-2), a missing directory
    // (-3) and an unmapped drive (-15). Running out after a match is a fourth, -18.
    EXPECT_EQ(pc::file_find_first("D:\\*.XYZ", 0x3F), -2);
    EXPECT_EQ(pc::file_find_first("D:\\NOPE\\*.*", 0x3F), -3);
    EXPECT_EQ(pc::file_find_first("Q:\\*.*", 0x3F), -15);
    ASSERT_EQ(pc::file_find_first("D:\\PLAIN.TXT", 0), 0);
    EXPECT_EQ(uint32_t{dta.size}, 5u);
    EXPECT_EQ(pc::file_find_next(), -18);
    EXPECT_EQ(pc::file_get_attr("D:\\READONLY.TXT"), 0x21);
    EXPECT_EQ(pc::file_get_attr("D:\\SUB"), 0x10);
    EXPECT_EQ(pc::file_get_attr("D:\\GONE"), -2);
}

TEST_F(HostSearch, EntriesThatVanishDuringAWalkArePassedOver) {
    pc::FindData dta{};
    pc::file_dta_set(&dta);
    ASSERT_EQ(pc::file_find_first("D:\\*.TXT", 0), 0);
    std::string first = dta.name;
    // Either file may have been found first, so both are removed; whichever was still to come must
    // be skipped instead of being returned or ending in an error.
    unlink((dir.path() + "/readonly.txt").c_str());
    unlink((dir.path() + "/plain.txt").c_str());
    int more = 0;
    while (pc::file_find_next() == 0) ++more;
    EXPECT_EQ(more, 0) << "after " << first;
    // A search goes on from whichever transfer area holds it.
    dir.write("a.txt", "");
    dir.write("b.txt", "");
    pc::FindData one{}, two{};
    pc::file_dta_set(&one);
    ASSERT_EQ(pc::file_find_first("D:\\?.TXT", 0), 0);
    pc::file_dta_set(&two);
    ASSERT_EQ(pc::file_find_first("D:\\SUB\\*.*", 0), 0);
    // Find-next continues the search held by the current area. Without this switch it would go on
    // in SUB instead of reaching B.TXT.
    pc::file_dta_set(&one);
    ASSERT_EQ(pc::file_find_next(), 0);
    EXPECT_STREQ(one.name, "B.TXT");
    EXPECT_STREQ(two.name, "INNER.TXT");
}

// A date packs year minus 1980, month and day as 7, 4 and 5 bits; a time packs hour, minute and
// half the seconds as 5, 6 and 5. So 1991 is stored as 11, and 31 seconds as 15, losing the odd
// one. 1975 is raised to the start of 1980, and 2150 lowered to the last stamp of 2107, 23:59:58.
TEST_F(HostSearch, StampsAreLocalTimeThroughTheHandleAndClamped) {
    std::string p = dir.path() + "/plain.txt";
    struct Case {
        int y, mo, d, h, mi, s;
        unsigned date, time;
    } cases[] = {
        {1991, 9, 15, 14, 7, 31, (11u << 9) | (9 << 5) | 15, (14u << 11) | (7 << 5) | 15},
        {1975, 6, 1, 12, 0, 0, (1u << 5) | 1, 0},
        {2150, 1, 1, 0, 0, 0, (127u << 9) | (12 << 5) | 31, (23u << 11) | (59 << 5) | 29},
    };
    for (const Case& c : cases) {
        tm lt{};
        lt.tm_year = c.y - 1900, lt.tm_mon = c.mo - 1, lt.tm_mday = c.d;
        // With -1, mktime works out itself whether daylight saving time applies on that date, so
        // the hour stays the local one given.
        lt.tm_hour = c.h, lt.tm_min = c.mi, lt.tm_sec = c.s, lt.tm_isdst = -1;
        timespec ts[2] = {{mktime(&lt), 0}, {mktime(&lt), 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, p.c_str(), ts, 0), 0);
        pc::FindData dta{};
        pc::file_dta_set(&dta);
        ASSERT_EQ(pc::file_find_first("D:\\PLAIN.TXT", 0), 0);
        EXPECT_EQ(unsigned{dta.date}, c.date) << c.y;
        EXPECT_EQ(unsigned{dta.time}, c.time) << c.y;
    }

    // A known access time is planted first, so that the check below can show that stamping through
    // the handle moves only the modification time.
    timespec atime[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, p.c_str(), atime, 0), 0);
    int h = pc::file_open("D:\\PLAIN.TXT", pc::open_read);
    ASSERT_GE(h, 0);
    uint16_t date = (20u << 9) | (2 << 5) | 29,
             time = (23u << 11) | (59 << 5) | 29;  // 2000-02-29 23:59:58
    EXPECT_EQ(pc::handle_stamp_put(h, date, time), 0);
    uint16_t rd = 0, rt = 0;
    EXPECT_EQ(pc::handle_stamp_get(h, &rd, &rt), 0);
    EXPECT_EQ(rd, date);
    EXPECT_EQ(rt, time);
    pc::file_close(h);
    struct stat st;
    // The file is examined after the close, which proves that closing does not replace the stamp
    // that was put.
    ASSERT_EQ(stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_atim.tv_sec, 1000000000) << "the access time was changed";
    tm lt;
    localtime_r(&st.st_mtime, &lt);
    // Packing the fields into one decimal number checks year, month and day at once; the leap day
    // would show up as March 1 if it were miscounted.
    EXPECT_EQ((lt.tm_year + 1900) * 10000 + (lt.tm_mon + 1) * 100 + lt.tm_mday, 20000229);
    EXPECT_EQ(lt.tm_hour * 10000 + lt.tm_min * 100 + lt.tm_sec, 235958);
    EXPECT_EQ(pc::handle_stamp_put(h, date, time), -6);  // closed
}

// The two accepted values differ only in the read-only bit, 01h, which is set and then cleared
// again. Asking for the directory bit is refused with -5, and a missing file gives -2.
TEST_F(HostSearch, SettingAttributesChangesOnlyTheOwnersWriteBit) {
    EXPECT_EQ(pc::file_set_attr("D:\\PLAIN.TXT", 0x21), 0);
    EXPECT_EQ(pc::file_get_attr("D:\\PLAIN.TXT"), 0x21);
    EXPECT_EQ(pc::file_set_attr("D:\\PLAIN.TXT", 0x20), 0);
    EXPECT_EQ(pc::file_get_attr("D:\\PLAIN.TXT"), 0x20);
    EXPECT_EQ(pc::file_set_attr("D:\\PLAIN.TXT", 0x10), -5);
    EXPECT_EQ(pc::file_set_attr("D:\\GONE", 0x20), -2);
}

// The transfer area and the searches belong to the machine DOS runs over:
// one set on the simulated machine is not the host's, and a wrapper shares
// the one of the machine beneath it.
TEST(DosState, TransferAreaIsTheMachinesOwnAndAWrappersIsItsParents) {
    pc::FindData sim_area{}, host_area{};
    pc::machine_use(pc::sim_machine());
    pc::sim::reset();
    pc::file_dta_set(&sim_area);
    pc::machine_use(pc::host_machine());
    // This comes before the host gets an area of its own; otherwise it could not show that the
    // simulated machine's setting stayed there.
    EXPECT_NE(pc::file_dta_get(), &sim_area);
    pc::file_dta_set(&host_area);
    pc::Machine wrapper{};
    pc::machine_wrap(&wrapper, pc::sim_machine(), "wrapper");
    pc::machine_use(&wrapper);
    // No area was set while the wrapper was in use, so this address can only come from the machine
    // beneath it.
    EXPECT_EQ(pc::file_dta_get(), &sim_area);
    pc::machine_use(pc::sim_machine());
    EXPECT_EQ(pc::file_dta_get(), &sim_area);
    pc::machine_use(pc::host_machine());
    EXPECT_EQ(pc::file_dta_get(), &host_area);
    // The areas are local to this test, so the host must not keep a pointer to one. The call acts
    // on the machine in use, hence the switch to the host before it.
    pc::file_dta_set(nullptr);
    pc::machine_use(pc::sim_machine());
    pc::sim::reset();
}

}  // namespace
