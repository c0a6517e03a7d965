/*
 * Checks file searches, filtered listings and single-file queries, mostly on a simulated C: drive
 * whose files cover the attribute combinations. Listings walk a whole pattern through an attribute
 * filter, while the search calls keep their position in a record owned by the caller. The last
 * test switches to the host machine, because it needs a real file larger than 32 bits can count.
 */
#include "toolkit/dos/file_find.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <set>
#include <string>

#include "platform/host/drive_map.h"
#include "platform/host/host_machine.h"
#include "tests/support/run.h"
#include "toolkit/dos/attr_filter.h"
#include "toolkit/dos/tests/path_sim_machine.h"

namespace {

class Search : public ::testing::Test {
  protected:
    void SetUp() override {
        sim_describe(R"(
            file.C:\MYDISK = attrs=V
            file.C:\IO.SYS = attrs=RHS size=33
            file.C:\CONFIG.SYS = attrs=A size=120
            file.C:\RO.TXT = attrs=RA
            file.C:\PLAIN.TXT = attrs=
            file.C:\SYS.BIN = attrs=SA
            dir.C:\DOS =
            dir.C:\SECRET = attrs=H
            file.C:\DOS\A.COM =
            file.C:\DOS\B.COM =
        )");
    }

    // The listing rewrites its filter text in upper case, so the literal is copied into a writable
    // array first. A null entry array asks for the count alone.
    static int count(const char* path, const char* spec) {
        char s[16];
        std::snprintf(s, sizeof s, "%s", spec);
        return file_list_matches(path, s, nullptr);
    }
};

TEST_F(Search, ListingCountsWhatPassesTheFilter) {
    // Letters before "!" ask for entries with at least one of those attributes, and letters after
    // it refuse entries that have them. "AS!R" finds four entries with A or S, then drops IO.SYS
    // and RO.TXT for their R. A bare "!" refuses nothing, and a repeated letter is an error.
    struct Case {
        const char* path;
        const char* spec;
        int count;
    } cases[] = {
        {"C:\\*.*", "", 4},      // no hidden, label or directory
        {"C:\\*.*", "!", 8},     // everything, dot entries aside
        {"C:\\*.*", "AS!R", 2},  // CONFIG.SYS and SYS.BIN
        {"C:\\*.*", "V", 1},       {"C:\\*.*", "D", 2},
        {"C:\\*.*", "!HSV", 4},    // PLAIN, RO, CONFIG and DOS; SYS.BIN refused
        {"C:\\DOS\\*.*", "!", 2},  // "." and ".." never count
        {"C:\\DOS\\*.*", "D", 0},  {"C:\\*.TXT", "", 2},
        {"C:\\NOPE\\*.*", "!", 0}, {"Q:\\*.*", "!", 0},
        {"C:\\*.*", "RR", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(count(c.path, c.spec), c.count) << c.path << " " << c.spec;
}

TEST_F(Search, ListingStoresNamesAndAttributesAndRespectsTheLimit) {
    FileEntry entries[3] = {};
    char spec[] = "as!r";
    EXPECT_EQ(file_list_matches("C:\\*.*", spec, entries), 2);
    EXPECT_STREQ(spec, "AS!R");
    // Comparing as a set leaves the order of the directory out of the test.
    std::set<std::string> got = {entries[0].name, entries[1].name};
    EXPECT_EQ(got, (std::set<std::string>{"CONFIG.SYS", "SYS.BIN"}));
    // Each listing reads its own filter: the letters above leave nothing
    // behind for the next, under the default filter.
    EXPECT_EQ(file_list_matches("C:\\*.*", nullptr, nullptr), 4);

    FileEntry small[2] = {{0, "untouched"}, {0, "untouched"}};
    char all[] = "!";
    // The limit bounds what is stored, not what is counted: 8 entries match, one is written, and
    // the second slot must keep its text.
    EXPECT_EQ(file_list_matches_up_to("C:\\*.*", all, small, 1), 8);
    EXPECT_STRNE(small[0].name, "untouched");
    EXPECT_STREQ(small[1].name, "untouched");
}

// Each search goes on from its own record: searches made while another is
// walked (fewer than the machine's search places) leave the walk where it
// stood.
TEST_F(Search, SearchesNestEachInItsOwnRecord) {
    std::set<std::string> outer_names, inner_names;
    FileSearch outer;
    for (int r = file_find_first(&outer, "C:\\*.*", search_all); r == 0; r = file_find_next(&outer)) {
        // Runs on the first pass alone, so the outer walk is interrupted after one entry and has
        // all the others still to find.
        if (outer_names.empty()) {
            FileSearch inner;
            for (int q = file_find_first(&inner, "C:\\DOS\\*.*", search_all); q == 0;
                 q = file_find_next(&inner))
                inner_names.insert(inner.dta.name);
            EXPECT_EQ(file_exists("C:\\CONFIG.SYS"), 1);
        }
        outer_names.insert(outer.dta.name);
    }
    std::set<std::string> alone;
    FileSearch once;
    for (int r = file_find_first(&once, "C:\\*.*", search_all); r == 0; r = file_find_next(&once))
        alone.insert(once.dta.name);
    // The interrupted walk must give the same names as an undisturbed one; a shared position would
    // lose or repeat some.
    EXPECT_EQ(outer_names, alone);
    EXPECT_GE(alone.size(), 8u);
    EXPECT_TRUE(inner_names.count("..")) << "the inner search";
}

TEST_F(Search, DotEntriesAndPlainFileQueries) {
    FileSearch s;
    ASSERT_EQ(file_find_first(&s, "C:\\DOS\\*.*", search_all), 0);
    EXPECT_STREQ(s.dta.name, ".");
    EXPECT_EQ(file_is_dot_entry(&s), 1);
    ASSERT_EQ(file_find_next(&s), 0);
    EXPECT_EQ(file_is_dot_entry(&s), 1);
    ASSERT_EQ(file_find_next(&s), 0);
    EXPECT_EQ(file_is_dot_entry(&s), 0);
    EXPECT_EQ(file_find_next(&s), 0);
    // Running out after a match gives -18, while a first search without any match gives -2, the
    // negated DOS codes for no more files and file not found.
    EXPECT_EQ(file_find_next(&s), -18);
    EXPECT_EQ(file_find_first(&s, "C:\\*.XYZ", search_all), -2);

    EXPECT_EQ(file_exists("C:\\CONFIG.SYS"), 1);
    EXPECT_EQ(file_exists("C:\\RO.TXT"), 1);  // read-only is a plain file
    EXPECT_EQ(file_exists("C:\\IO.SYS"), 0);  // hidden and system are not
    EXPECT_EQ(file_exists("C:\\DOS"), 0);
    EXPECT_EQ(file_size("C:\\CONFIG.SYS"), 120);
    EXPECT_EQ(file_size("C:\\IO.SYS"), -1);
    EXPECT_EQ(file_size("C:\\NOPE"), -1);
}

TEST(SearchNames, WildcardsFollowTheElevenCharacterForm) {
    sim_describe(R"(
        file.C:\W\README =
        file.C:\W\READ.ME =
        file.C:\W\R.C =
        file.C:\W\RULES.DOC =
        file.C:\W\AB =
    )");
    // "*" fills the rest of its field with "?", and "?" also matches a blank. "*" alone leaves the
    // extension blank, so it finds README and AB; "*.?" adds R.C. In "R*X.DOC" the X comes after
    // the field is full and has no effect, so RULES.DOC matches.
    struct Case {
        const char* pattern;
        int count;
    } cases[] = {
        {"*.*", 5},     {"*", 2},          {"R*", 1},     {"R*.*", 4},
        {"READ*.*", 2}, {"????", 1},       {"?", 0},      {"??", 1},
        {"*.?", 3},     {"*.??", 4},       {"r*.doc", 1}, {"R*X.DOC", 1},
        {"*.M*", 1},    {"READ????.*", 2}, {"*.*.*", 5},  {"READMEXYZ", 0},
    };
    for (const Case& c : cases) {
        std::string p = std::string("C:\\W\\") + c.pattern;
        char spec[] = "";
        EXPECT_EQ(file_list_matches(p.c_str(), spec, nullptr), c.count) << c.pattern;
    }
}

TEST(SearchHost, SizesBeyondTheSignedRangeAreHeldAtItsTop) {
    testsupport::TempDir dir;
    std::string big = dir.write("BIG.DAT", "");
    // 5 << 30 bytes is 5 GiB, more than even an unsigned 32-bit size could hold.
    ASSERT_EQ(truncate(big.c_str(), 5LL << 30), 0);  // sparse: no disk space used
    dir.write("SMALL.DAT", "12345");
    setenv("TOOLKIT_DRIVES", ("D=" + dir.path()).c_str(), 1);
    // The drive map has to be read again after each change of the variable, here to gain D: and at
    // the end to drop it for later tests.
    pc::host::drive_map_reload();
    pc::machine_use(pc::host_machine());
    EXPECT_EQ(file_size("D:\\BIG.DAT"), INT32_MAX);
    EXPECT_EQ(file_size("D:\\SMALL.DAT"), 5);
    EXPECT_EQ(file_exists("D:\\BIG.DAT"), 1);
    unsetenv("TOOLKIT_DRIVES");
    pc::host::drive_map_reload();
}

}  // namespace
