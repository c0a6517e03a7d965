/*
 * Checks how DOS paths turn into host paths, over a real temporary directory tree reached as drive
 * D:. The fixture publishes the tree through TOOLKIT_DRIVES and then reloads the drive map, in
 * that order, so that the lookups work from the new setting. One table test feeds absolute paths
 * through a helper that folds path and error into one string; another starts from the drive's
 * current directory. The last test runs without the fixture and looks at the map that applies when
 * nothing is set.
 */
#include "platform/host/dos_path.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>

#include "platform/host/drive_map.h"
#include "platform/host/short_names.h"
#include "tests/support/run.h"

namespace {

// D: mapped to a fresh directory tree.
class DosPath : public ::testing::Test {
  protected:
    void SetUp() override {
        dir.write("Some Long Name.txt", "x");
        dir.write("sub dir/inner file.c", "y");
        dir.write("DOS/FORMAT.COM", "z");
        dir.write("lower/readme", "r");
        setenv("TOOLKIT_DRIVES", ("D=" + dir.path()).c_str(), 1);
        pc::host::drive_map_reload();
    }
    void TearDown() override {
        unsetenv("TOOLKIT_DRIVES");
        pc::host::drive_map_reload();
    }
    // Folds path and error into one string, so that a table row can expect either: an error of -3
    // comes back as "#-3", which no absolute host path equals.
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
    return pc::host::short_name_of(dir, name);
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

TEST_F(DosPath, NamesResolveThroughTheViewWithoutRegardToCase) {
    const std::string& d = dir.path();
    // The 8.3 names are asked for and not spelled out, so the rows don't depend on how the aliases
    // are formed.
    std::string some = alias(d, "Some Long Name.txt"), sub = alias(d, "sub dir"),
                inner = alias(d + "/sub dir", "inner file.c");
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
        {"Q:\\X", "#-15"},
    };
    for (const Case& c : cases) EXPECT_EQ(host(c.dos.c_str()), c.host) << c.dos;
}

TEST_F(DosPath, RelativePathsStartAtTheDrivesCurrentDirectory) {
    // Drives count from 0 here, A: being 0, so 3 is D:.
    pc::host::drive_set_cwd(3, "sub dir");
    ASSERT_EQ(pc::host::drive_select(3), 0);
    std::string inner = alias(dir.path() + "/sub dir", "inner file.c");
    EXPECT_EQ(host(inner.c_str()), dir.path() + "/sub dir/inner file.c");
    EXPECT_EQ(host("D:..\\DOS"), dir.path() + "/DOS");
    EXPECT_EQ(host(""), dir.path() + "/sub dir");
    pc::host::HostPath hp;
    ASSERT_EQ(pc::host::dos_path_resolve("D:\\", &hp), 0);
    EXPECT_TRUE(hp.at_root);
    std::string gone = "D:\\" + alias(dir.path(), "sub dir") + "\\GONE";
    // A missing last name still resolves with 0; last_found is what tells it from an existing one.
    ASSERT_EQ(pc::host::dos_path_resolve(gone.c_str(), &hp), 0);
    EXPECT_FALSE(hp.at_root);
    EXPECT_FALSE(hp.last_found);
}

TEST(DosPathDefault, DriveCIsTheHostRootWithTheWorkingDirectoryCurrent) {
    unsetenv("TOOLKIT_DRIVES");
    pc::host::drive_map_reload();
    std::string h;
    ASSERT_EQ(pc::host::dos_path_to_host("C:\\", h), 0);
    EXPECT_EQ(h, "/");
    // The .. has nothing above the root to climb to, and TMP matches /tmp whatever its case.
    ASSERT_EQ(pc::host::dos_path_to_host("C:\\..\\TMP", h), 0);
    EXPECT_EQ(h, "/tmp");
    ASSERT_EQ(pc::host::dos_path_to_host("", h), 0);
    char* wd = getcwd(nullptr, 0);
    EXPECT_EQ(h, wd);
    free(wd);
}

}  // namespace
