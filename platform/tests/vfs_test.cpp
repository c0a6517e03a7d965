/*
 * Checks the simulated disks from both ends: entries are described through configuration keys or
 * created through the file calls, then read back as tree nodes or through the DOS-style search,
 * directory and handle calls. The node tree, the current directory and the search buffer carry
 * over from call to call, so each test begins by selecting the simulated machine and resetting it.
 * Refusals come back as negative numbers, such as -2 for a missing file and -3 for a missing
 * directory, and the tests pin those exact values.
 */
#include "platform/sim/vfs.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/dirs.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_machine.h"

namespace {

namespace vfs = pc::sim::vfs;

class SimDisks : public ::testing::Test {
  protected:
    void SetUp() override {
        pc::machine_use(pc::sim_machine());
        pc::sim::reset();
    }
    static int set(const char* key, const char* value, std::string* why = nullptr) {
        char w[256] = "";
        int r = pc::sim::configure(key, value, w, sizeof w);
        if (why) *why = w;
        return r;
    }
    // A search that fails and one that finds nothing both give an empty set. The search buffer is
    // a local, so a test that steps through a search itself must set its own buffer first.
    static std::set<std::string> names(const char* path, int attr) {
        std::set<std::string> s;
        pc::FindData dta{};
        pc::file_dta_set(&dta);
        for (int r = pc::file_find_first(path, attr); r == 0; r = pc::file_find_next())
            s.insert(dta.name);
        return s;
    }
};

TEST_F(SimDisks, DescriptionKeysMakeEntriesWithAttributesAndStamps) {
    ASSERT_EQ(set("file.C:\\DOS\\PRINT.COM", "attrs=A size=14024 date=1991-04-09 time=05:00:01"),
              0);
    ASSERT_EQ(set("file.C:\\MYDISK", "attrs=V"), 0);
    ASSERT_EQ(set("dir.C:\\HIDE", "attrs=H"), 0);
    ASSERT_EQ(set("file.C:\\MANY\\F###.TXT", "count=101 attrs=RA"), 0);
    ASSERT_EQ(set("file.D:\\README", "data=hi\\r\\nthere\\x1a!"), 0);
    vfs::Node* n = vfs::lookup("c:/dos/print.com");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->attr, 0x20);
    EXPECT_EQ(n->data.size(), 14024u);
    // DOS dates count years from 1980, so 1991 is stored as 11.
    EXPECT_EQ(n->date, (11 << 9) | (4 << 5) | 9);
    // Seconds are kept in units of two, so 05:00:01 rounds down to 05:00:00.
    EXPECT_EQ(n->time, (5 << 11) | 0);
    EXPECT_EQ(vfs::lookup("C:\\DOS")->attr, 0x10);
    EXPECT_EQ(vfs::lookup("C:\\HIDE")->attr, 0x12);
    EXPECT_EQ(vfs::lookup("C:\\MANY")->children.size(), 101u);
    EXPECT_EQ(vfs::lookup("C:\\MANY\\F101.TXT")->attr, 0x21);
    EXPECT_TRUE(vfs::drive_exists(3));
    EXPECT_EQ(vfs::path_of(vfs::lookup("C:\\MANY\\F007.TXT")), "C:\\MANY\\F007.TXT");

    // Two # signs can number only up to 99, so count=100 is refused; a count of 3 needs # signs to
    // fill; and C:\DOS already exists as a directory by now.
    struct Bad {
        const char *key, *value;
    } bad[] = {
        {"file.C:\\X", "attrs=Q"},
        {"file.C:\\X", "date=1979-01-01"},
        {"file.C:\\X", "time=24:00"},
        {"file.C:\\X", "colour=red"},
        {"file.C:\\F##.TXT", "count=100"},
        {"file.C:\\LONGNAME1.TXT", ""},
        {"file.C:\\DOS", ""},
        {"file.C:\\DOS\\PRINT.COM\\X", ""},
        {"file.C:\\X.TXT", "count=3"},
    };
    for (const Bad& b : bad) {
        std::string why;
        EXPECT_EQ(set(b.key, b.value, &why), -1) << b.key << " " << b.value;
        EXPECT_FALSE(why.empty());
    }
}

TEST_F(SimDisks, SearchesFollowDosRulesForLabelsDirectoriesAndHiddenEntries) {
    set("file.C:\\MYDISK", "attrs=V");
    set("file.C:\\IO.SYS", "attrs=RHS");
    set("file.C:\\A.TXT", "");
    set("dir.C:\\DOS", "");
    EXPECT_EQ(names("C:\\*.*", 0), (std::set<std::string>{"A.TXT"}));
    // The label bit alone narrows the search to the label; combined with the other bits in 0x3F it
    // adds the label to the rest.
    EXPECT_EQ(names("C:\\*.*", 0x08), (std::set<std::string>{"MYDISK"}));
    EXPECT_EQ(names("C:\\*.*", 0x10), (std::set<std::string>{"A.TXT", "DOS"}));
    EXPECT_EQ(names("C:\\*.*", 0x3F), (std::set<std::string>{"A.TXT", "DOS", "IO.SYS", "MYDISK"}));
    EXPECT_EQ(names("C:\\DOS\\*.*", 0x10), (std::set<std::string>{".", ".."}));
    EXPECT_EQ(names("C:\\dos", 0x10), (std::set<std::string>{"DOS"}));
    pc::FindData dta{};
    pc::file_dta_set(&dta);
    EXPECT_EQ(pc::file_find_first("C:\\NOPE\\*.*", 0x3F), -3);
    EXPECT_EQ(pc::file_find_first("E:\\*.*", 0x3F), -15);
    EXPECT_EQ(pc::file_find_first("C:\\*.Q", 0x3F), -2);
    // An entry removed during a walk is passed over.
    ASSERT_EQ(pc::file_find_first("C:\\*.*", 0x3F), 0);
    vfs::remove("C:\\IO.SYS");
    vfs::remove("C:\\MYDISK");
    // Four entries matched, so two remain only if the first match was one of the removed pair; had
    // it been A.TXT or DOS, the count would be 1.
    int more = 0;
    while (pc::file_find_next() == 0) ++more;
    EXPECT_EQ(more, 2);  // A.TXT and DOS; IO.SYS is gone
}

TEST_F(SimDisks, RelativePathsFollowTheDriveServicesCurrentDirectory) {
    set("file.C:\\WORK\\NOTE.TXT", "");
    ASSERT_EQ(set("drive.dir", "C:\\WORK"), 0);
    ASSERT_EQ(set("drive.current", "C:\\WORK"), 0);
    char cwd[64];
    ASSERT_EQ(pc::dir_current(3, cwd), 0);
    // The answer carries neither drive letter nor leading backslash, which is why the root comes
    // back as an empty string below.
    EXPECT_STREQ(cwd, "WORK");
    EXPECT_EQ(names("*.*", 0), (std::set<std::string>{"NOTE.TXT"}));
    EXPECT_EQ(vfs::lookup("..\\WORK\\NOTE.TXT"), vfs::lookup("C:\\WORK\\NOTE.TXT"));
    EXPECT_EQ(vfs::lookup("..\\..\\..\\WORK"), vfs::lookup("C:\\WORK"));  // never above the root
    EXPECT_EQ(vfs::change_dir("C:\\NOPE"), -3);
    EXPECT_EQ(vfs::change_dir("C:\\"), 0);
    ASSERT_EQ(pc::dir_current(3, cwd), 0);
    EXPECT_STREQ(cwd, "");
}

TEST_F(SimDisks, FileHandlesReadWriteAndStamp) {
    set("file.C:\\T.TXT", "data=one\\r\\ntwo\\r\\n\\x1ajunk date=1990-01-01 time=00:00:00");
    set("file.C:\\RO.TXT", "attrs=RA");
    // Opened with 1 as the last argument, the read drops carriage returns and stops at the 0x1A
    // byte, leaving 8 characters; file_length still counts all 15 stored bytes.
    int h = pc::file_open("C:\\T.TXT", pc::open_read, 1);
    ASSERT_GE(h, 5);
    char buf[64];
    long long n = pc::file_read(h, buf, sizeof buf);
    EXPECT_EQ(std::string(buf, static_cast<size_t>(n)), "one\ntwo\n");
    EXPECT_EQ(pc::file_length(h), 15);
    uint16_t d = 0, t = 0;
    EXPECT_EQ(pc::handle_stamp_get(h, &d, &t), 0);
    EXPECT_EQ(d, (10 << 9) | (1 << 5) | 1);
    EXPECT_EQ(pc::handle_stamp_put(h, 0x1234, 0x5678), 0);
    EXPECT_EQ(vfs::lookup("C:\\T.TXT")->date, 0x1234);
    EXPECT_EQ(pc::file_write(h, "x", 1), -5);
    EXPECT_EQ(pc::file_close(h), 0);
    EXPECT_EQ(pc::handle_stamp_get(h, &d, &t), -6);

    EXPECT_EQ(pc::file_open("C:\\RO.TXT", pc::open_readwrite), -5);
    EXPECT_GE(pc::file_open("C:\\RO.TXT", pc::open_read), 5);
    EXPECT_EQ(pc::file_open("C:\\NOPE.TXT", pc::open_read), -2);
    EXPECT_EQ(pc::file_open("C:\\NOPE\\X.TXT", pc::open_read), -3);
    EXPECT_EQ(pc::file_open("C:\\", pc::open_read), -5);

    int c = pc::file_create("C:\\NEW\\OUT.BIN");
    EXPECT_EQ(c, -3);  // no such directory
    c = pc::file_create("C:\\OUT.BIN");
    ASSERT_GE(c, 5);
    EXPECT_EQ(pc::file_write(c, "abc", 3), 3);
    // Seeking past the end is allowed: after "abc", the write at offset 5 fills offsets 3 and 4
    // with zeros and makes the file 6 bytes long.
    EXPECT_EQ(pc::file_seek(c, 5, 0), 5);
    EXPECT_EQ(pc::file_write(c, "z", 1), 1);
    EXPECT_EQ(pc::file_seek(c, -1, 2), 5);
    EXPECT_EQ(pc::file_seek(c, -10, 1), -1);
    pc::file_close(c);
    // The explicit length keeps the embedded zeros; without it the expected string would end after
    // abc.
    EXPECT_EQ(vfs::lookup("C:\\OUT.BIN")->data, std::string("abc\0\0z", 6));
    EXPECT_EQ(pc::file_get_attr("C:\\OUT.BIN"), 0x20);
    EXPECT_EQ(pc::file_set_attr("C:\\OUT.BIN", 0x27), 0);
    EXPECT_EQ(pc::file_get_attr("C:\\OUT.BIN"), 0x27);
    EXPECT_EQ(pc::file_set_attr("C:\\OUT.BIN", 0x10), -5);
}

}  // namespace
