/*
 * Checks how DOS path strings become host paths: letter case, 8.3 aliases, dot components,
 * relative paths and the error codes for paths that lead nowhere. The fixture builds a small tree,
 * points D: at it through TOOLKIT_DRIVES and reloads the drive map. The tests then call the
 * resolver directly, or reach it through pc::file_create and pc::file_open. Expected aliases are
 * computed at run time by the short-name code, with one listing cache shared by the look-ups. The
 * last test drops the setting and looks at the default C:.
 */
#include "platform/host/dos_path.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <string>
#include <sys/stat.h>

#include "platform/files.h"
#include "platform/host/drive_map.h"
#include "platform/host/short_names.h"
#include "tests/support/run.h"

namespace {

// The listings the look-ups below keep, as a machine keeps its own.
pc::host::ShortCache& names_kept() {
    static pc::host::ShortCache c;
    return c;
}

// D: mapped to a fresh directory tree.
class DosPath : public ::testing::Test {
  protected:
    void SetUp() override {
        dir.write("Some Long Name.txt", "x");
        dir.write("sub dir/inner file.c", "y");
        dir.write("DOS/FORMAT.COM", "z");
        dir.write("lower/readme", "r");
        dir.write("wild?/x.txt", "w");
        // A new value of the setting is followed by a reload, here and in TearDown, so that this
        // D: does not carry over into later tests.
        setenv("TOOLKIT_DRIVES", ("D=" + dir.path()).c_str(), 1);
        pc::host::drive_map_reload();
    }
    void TearDown() override {
        unsetenv("TOOLKIT_DRIVES");
        pc::host::drive_map_reload();
    }
    // Folds path and error into one string, so a table can expect either: a result of -3 reads
    // "#-3". The raw code also goes to rc when the caller passes one.
    std::string host(const char* dos, int* rc = nullptr) {
        std::string h;
        int r = pc::host::dos_path_to_host(dos, h);
        if (rc) *rc = r;
        return r ? "#" + std::to_string(r) : h;
    }
    testsupport::TempDir dir;
};

// The alias the 8.3 view shows for a host name of a directory.
std::string alias(const std::string& dir, const char* name) {
    return pc::host::short_name_of(names_kept(), dir, name);
}

std::string lower(std::string s) {
    // tolower is undefined for negative values, which a plain char above 7Fh may have, hence the
    // cast.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

TEST_F(DosPath, NamesResolveThroughTheViewWithoutRegardToCase) {
    const std::string& d = dir.path();
    // An alias belongs to a directory, so the inner file's is asked for in "sub dir" and not in
    // the root.
    std::string some = alias(d, "Some Long Name.txt"), sub = alias(d, "sub dir"),
                inner = alias(d + "/sub dir", "inner file.c");
    // An expected host starting with # is an error: -3 is path not found, -15 invalid drive. The
    // rows with ".." show that it stops at the drive's root, and "README  .." that trailing blanks
    // and dots are dropped.
    struct Case {
        std::string dos;
        std::string host;
    } cases[] = {
        {"D:\\" + some, d + "/Some Long Name.txt"},
        {"d:/" + lower(some), d + "/Some Long Name.txt"},
        {"D:\\Some Long Name.TXT", d + "/Some Long Name.txt"},
        {"D:\\" + sub + "\\" + inner, d + "/sub dir/inner file.c"},
        {"D:\\dos\\format.com", d + "/DOS/FORMAT.COM"},
        {"D:\\LOWER\\README", d + "/lower/readme"},
        {"D:\\LOWER\\NEW.TXT", d + "/lower/NEW.TXT"},  // a new name keeps its spelling
        {"D:\\..\\..\\LOWER\\.\\README", d + "/lower/readme"},
        {"D:\\LOWER\\..\\..", d},
        {"D:\\", d},
        {"D:\\NOPE\\X", "#-3"},
        {"D:\\LOWER\\README\\X", "#-3"},  // a file is no directory
        {"D:\\WILD?\\X.TXT", "#-3"},         // a wildcard finds no directory, even one so named
        {"D:\\LOWER\\README  ..", d + "/lower/readme"},
        {"Q:\\X", "#-15"},
    };
    for (const Case& c : cases) EXPECT_EQ(host(c.dos.c_str()), c.host) << c.dos;
}

TEST_F(DosPath, RelativePathsStartAtTheDrivesCurrentDirectory) {
    // Drive numbers count from A: as 0 here, so 3 is D:. The directory is given by its host name,
    // not its alias.
    pc::host::drive_set_cwd(3, "sub dir");
    ASSERT_EQ(pc::host::drive_select(3), 0);
    std::string inner = alias(dir.path() + "/sub dir", "inner file.c");
    EXPECT_EQ(host(inner.c_str()), dir.path() + "/sub dir/inner file.c");
    // With no slash after the colon the path starts at "sub dir", goes up to the root and then
    // down into DOS.
    EXPECT_EQ(host("D:..\\DOS"), dir.path() + "/DOS");
    EXPECT_EQ(host(""), dir.path() + "/sub dir");
    pc::host::HostPath hp;
    ASSERT_EQ(pc::host::dos_path_resolve("D:\\", &hp), 0);
    EXPECT_TRUE(hp.at_root);
    // A missing last component is no error, since it may be a name about to be created; last_found
    // tells the caller. A missing directory before it gives -3, as in the table above.
    std::string gone = "D:\\" + alias(dir.path(), "sub dir") + "\\GONE";
    ASSERT_EQ(pc::host::dos_path_resolve(gone.c_str(), &hp), 0);
    EXPECT_FALSE(hp.at_root);
    EXPECT_FALSE(hp.last_found);
}

// A name that means more than one entry is no name to create a file by:
// creating through it would add a third entry spelled like it.
TEST_F(DosPath, ANameToCreateThatMeansTwoEntriesIsRefused) {
    // Tries numbered names until two share an alias. The map keeps the first name for each alias,
    // so a failed emplace hands back the earlier one of the pair.
    std::map<std::string, std::string> first;
    std::string one, two;
    for (int i = 0; two.empty(); ++i) {
        std::string n = "Long name " + std::to_string(i) + ".text";
        auto [it, fresh] = first.emplace(pc::host::short_alias(n, 0), n);
        if (!fresh) one = it->second, two = n;
    }
    dir.write(one, "1");
    dir.write(two, "2");
    // These two differ in case alone, so the host's file system must be case-sensitive for both to
    // exist.
    dir.write("Twin Name", "a");
    dir.write("twin name", "b");
    std::string shared = pc::host::short_alias(one, 0);
    struct Case {
        std::string name;
        int want;  // < 0: refused with that error; else created
    } cases[] = {
        {shared, -pc::dos_err_access_denied},
        {"TWIN NAME", -pc::dos_err_access_denied},
        {"NEW.TXT", 0},
    };
    for (const Case& c : cases) {
        int h = pc::file_create(("D:\\" + c.name).c_str());
        struct stat st;
        // Looks for an entry with exactly the spelling asked for, which is what a wrongly allowed
        // create would leave behind.
        bool made = ::lstat((dir.path() + "/" + c.name).c_str(), &st) == 0;
        if (c.want < 0) {
            EXPECT_EQ(h, c.want) << c.name;
            EXPECT_FALSE(made) << c.name;
        } else {
            EXPECT_GE(h, 0) << c.name;
            EXPECT_TRUE(made) << c.name;
            if (h >= 0) pc::file_close(h);
        }
    }
    // Opening an existing file by either name still works.
    for (const std::string& n : {one, two}) {
        int h = pc::file_open(("D:\\" + pc::host::short_name_of(names_kept(), dir.path(), n)).c_str(),
                              pc::open_read);
        EXPECT_GE(h, 0) << n;
        if (h >= 0) pc::file_close(h);
    }
}

TEST(DosPathDefault, DriveCIsTheHostRootWithTheWorkingDirectoryCurrent) {
    unsetenv("TOOLKIT_DRIVES");
    pc::host::drive_map_reload();
    std::string h;
    ASSERT_EQ(pc::host::dos_path_to_host("C:\\", h), 0);
    EXPECT_EQ(h, "/");
    // The ".." at the root stays there, and TMP then finds /tmp by a match without regard to case.
    ASSERT_EQ(pc::host::dos_path_to_host("C:\\..\\TMP", h), 0);
    EXPECT_EQ(h, "/tmp");
    ASSERT_EQ(pc::host::dos_path_to_host("", h), 0);
    // Given a null buffer, getcwd allocates one, which the test must free.
    char* wd = getcwd(nullptr, 0);
    EXPECT_EQ(h, wd);
    free(wd);
}

}  // namespace
