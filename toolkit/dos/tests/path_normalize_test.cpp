/*
 * Tests the path code on a simulated C: drive whose current directory is \WORK. Normalising turns
 * typed text into an absolute path and returns either status bits or a negative code; splitting,
 * joining and comparing are then checked against the same rules. One test wraps the directory
 * functions of the machine to count searches. The last covers the older calls, which build a path
 * without checking it, and the creation of temporary files.
 */
#include "toolkit/dos/path_normalize.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/dirs.h"
#include "platform/files.h"
#include "platform/sim/sim_machine.h"
#include "toolkit/dos/older/path_normalize.h"
#include "toolkit/dos/path_status.h"
#include "toolkit/dos/tests/path_sim_machine.h"

namespace {

// C: with \WORK current, a DOS directory and a few files; one diskette unit
// without a diskette.
class Paths : public ::testing::Test {
  protected:
    // The empty diskette drive lets a drive that is not ready (-3) be told from one that does not
    // exist (-2).
    void SetUp() override {
        sim_describe(R"(
            drive.dir = C:\WORK
            drive.current = C:\WORK
            dir.C:\DOS =
            file.C:\DOS\FORMAT.COM = size=100
            file.C:\README =
            file.C:\WORK\HIDDEN.DAT = attrs=H
            bios.floppy.units = 1
            bios.floppy.A = empty
        )");
    }

    // Normalises a copy of in; the result text, or the code as "#code".
    static std::string norm(const char* in, int* status = nullptr) {
        // 512 bytes let inputs over the length limit through uncut, so the normaliser itself has
        // to refuse them.
        char buf[512], out[path_size];
        std::snprintf(buf, sizeof buf, "%s", in);
        int r = path_normalize(buf, out);
        if (status) *status = r;
        return r < 0 ? "#" + std::to_string(r) : std::string(out);
    }
};

TEST_F(Paths, NormalisingGivesTheCanonicalFormOrTheCode) {
    // Letter case is kept as typed. ".." is resolved from \WORK, so one step reaches the root and
    // a second is an error. LONGNAME1.TXT has 13 characters and gets -9, while LONGNAME1.TX has 12
    // and gets -11 for its nine-character base; a long extension gives -10.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"c:/dos//x", "#-1"},
        {"c:/dos/x", "c:\\dos\\x"},
        {"FOO\\..\\BAR", "C:\\WORK\\BAR"},
        {"foo\\..\\bar", "C:\\WORK\\bar"},
        {"  \\DOS\\FORMAT.COM  ", "C:\\DOS\\FORMAT.COM"},
        {"C:\\..", "#-1"},
        {"..\\..", "#-1"},
        {"..", "C:\\"},
        {"C:\\.\\X", "#-12"},
        {"C:\\.PROFILE", "#-12"},
        {"C:\\A..B", "#-1"},
        {"C:\\A.B.C", "C:\\A.B.C"},
        {"C:\\*\\X", "#-1"},
        {"C:\\D?S\\X", "#-1"},
        {"C:\\DOS\\*.COM", "C:\\DOS\\*.COM"},
        {"LONGNAME1.TXT", "#-9"},
        {"LONGNAME1.TX", "#-11"},
        {"FILE.TEXT", "#-10"},
        {"ABCDEFGH.TXT", "C:\\WORK\\ABCDEFGH.TXT"},
        {"ABCDEFGHI", "#-11"},
        {"C\\:X", "#-1"},
        {"   ", "#-4"},
        {"", "#-4"},
        {"Q:\\X", "#-2"},
        {"Q:X", "#-2"},
        {"1:\\X", "#-2"},
        {"A:FOO", "#-3"},
        {"C:", "C:\\WORK"},
        {"C:\\", "C:\\"},
        {"C:\\DOS\\", "C:\\DOS"},
    };
    for (const Case& c : cases) EXPECT_EQ(norm(c.in), c.out) << c.in;
}

TEST_F(Paths, LengthLimitsOfInputAndResult) {
    std::string in80(80, 'A');
    EXPECT_EQ(norm(in80.c_str()), "#-6");
    // 71 characters typed below \WORK make 79: one more than a result may hold.
    std::string deep = "ABCDEFGH";
    // Eight names of 8 characters and seven separators make 71, and "C:\WORK\" adds 8. Dropping
    // one character gives 78, the longest result allowed.
    for (int i = 0; i < 7; ++i) deep += "\\ABCDEFGH";
    EXPECT_EQ(norm(deep.c_str()), "#-8");
    EXPECT_EQ(norm(deep.substr(1).c_str()).size(), 78u);
    std::string fits = "C:";
    for (int i = 0; i < 8; ++i) fits += "\\ABCDEFGH";  // 74 characters
    EXPECT_EQ(norm(fits.c_str()), fits);
    char same[] = "C:\\X";
    // Input and output may not share a buffer. When both are null, the missing input is the error
    // reported.
    EXPECT_EQ(path_normalize(same, same), path_err_same_buffer);
    EXPECT_EQ(path_normalize(nullptr, nullptr), path_err_empty);
    char given[] = "C:\\X";
    EXPECT_EQ(path_normalize(given, nullptr), path_err_no_output);  // no buffer of its own
}

TEST_F(Paths, StatusBitsOfWhatThePathNames) {
    // Bit 1 means something was found, 2 that the name has wildcards and 4 that it is a directory:
    // 5 is an existing directory, 3 a pattern with a match and 2 a pattern without one.
    struct Case {
        const char* in;
        int status;
    } cases[] = {
        {"C:\\", 5},     {"C:\\DOS", 5},       {"C:\\DOS\\FORMAT.COM", 1}, {"C:\\README", 1},
        {"C:\\NOPE", 0}, {"HIDDEN.DAT", 0},    {"C:\\DOS\\*.*", 3},        {"C:\\DOS\\*.EXE", 2},
        {"C:\\*.*", 3},  {"C:\\WORK\\*.*", 2},  // only the hidden file and the dot entries
    };
    for (const Case& c : cases) {
        int st;
        norm(c.in, &st);
        EXPECT_EQ(st, c.status) << c.in;
    }
    EXPECT_EQ(path_status(std::string(80, 'C').c_str()), -8);
    EXPECT_EQ(path_status("Q:\\X"), -2);
}

// The simulated machine with its searches counted: every search opens the
// directory it looks in.
static int finds = 0;
// Forwards to the simulator's own table, not to the patched copy, which would call this function
// again.
static int counted_dir_open(const pc::Machine*, int slot, const char* dir, bool* root) {
    ++finds;
    return pc::sim_machine()->dirs->dir_open(pc::sim_machine(), slot, dir, root);
}

TEST_F(Paths, ARootIsProbedWithoutAnySearch) {
    // Both tables are copied so that the simulator's originals stay as they are. The copies are
    // locals, so the real machine must be put back before the test returns.
    pc::DirOps dirs = *pc::sim_machine()->dirs;
    dirs.dir_open = counted_dir_open;
    pc::Machine m = *pc::sim_machine();
    m.dirs = &dirs;
    pc::machine_use(&m);
    finds = 0;
    EXPECT_EQ(path_status("C:\\"), 5);
    EXPECT_EQ(norm("\\"), "C:\\");
    char root[] = "C:\\", drive[3], dir[path_size];
    EXPECT_EQ(path_split(root, drive, dir, nullptr, nullptr), 1);
    EXPECT_EQ(finds, 0);
    EXPECT_EQ(path_status("C:\\DOS"), 5);
    // The same counter does move for \DOS, which proves that the zero above was measured and not
    // just a hook left unused.
    EXPECT_EQ(finds, 1);
    pc::machine_use(pc::sim_machine());
}

TEST_F(Paths, SplittingIntoDriveDirectoryNameAndExtension) {
    // An existing directory goes wholly into dir and leaves name empty. The extension starts after
    // the first dot, so A.B.C gives B.C. The result is 1 when the path was found, also for a
    // pattern.
    struct Case {
        const char* in;
        int result;
        const char *drive, *dir, *name, *ext;
    } cases[] = {
        {"C:\\DOS\\FORMAT.COM", 1, "C:", "\\DOS", "FORMAT.COM", "COM"},
        {"C:\\README", 1, "C:", "\\", "README", ""},
        {"C:\\DOS", 1, "C:", "\\DOS", "", ""},
        {"c:/dos/", 1, "c:", "\\dos", "", ""},
        {"C:\\", 1, "C:", "\\", "", ""},
        {"C:\\DOS\\*.C*", 1, "C:", "\\DOS", "*.C*", "C*"},
        {"NEW.TXT", 0, "C:", "\\WORK", "NEW.TXT", "TXT"},
        {"C:\\A.B.C", 0, "C:", "\\", "A.B.C", "B.C"},
    };
    for (const Case& c : cases) {
        // The "?" fillers show whether each output is written, even when the right answer is an
        // empty string.
        char in[128], drive[3] = "?", dir[path_size] = "?", name[path_size] = "?",
                      ext[path_size] = "?";
        std::snprintf(in, sizeof in, "%s", c.in);
        EXPECT_EQ(path_split(in, drive, dir, name, ext), c.result) << c.in;
        EXPECT_STREQ(drive, c.drive) << c.in;
        EXPECT_STREQ(dir, c.dir) << c.in;
        EXPECT_STREQ(name, c.name) << c.in;
        EXPECT_STREQ(ext, c.ext) << c.in;
    }
    char bad[] = "C:\\LONGNAME1.TX";
    char name[path_size] = "x";
    EXPECT_EQ(path_split(bad, nullptr, nullptr, name, nullptr), -11);
    // A failed split clears the name, so no old text is left to be taken for a result.
    EXPECT_STREQ(name, "");
    EXPECT_EQ(path_split(nullptr, nullptr, nullptr, nullptr, nullptr), -4);
}

TEST_F(Paths, RemakingAndComparing) {
    char out[path_size];
    // The result carries the same status bits as normalising: 0 for a new file, 1 for an existing
    // one and 5 for a directory.
    EXPECT_EQ(path_make(out, "C:", "/dos", "x.com"), 0);
    EXPECT_STREQ(out, "C:\\dos\\x.com");
    EXPECT_EQ(path_make(out, "C:", "\\", "README"), 1);
    EXPECT_STREQ(out, "C:\\README");
    EXPECT_EQ(path_make(out, nullptr, nullptr, "NEW.TXT"), 0);
    EXPECT_STREQ(out, "C:\\WORK\\NEW.TXT");  // a lone name stays in the current directory
    EXPECT_EQ(path_make(out, "C:", "\\DOS", nullptr), 5);
    EXPECT_STREQ(out, "C:\\DOS");
    EXPECT_EQ(path_make(nullptr, "C:", "\\", "X"), path_err_no_output);
    std::string longdir(90, 'A');
    EXPECT_EQ(path_make(out, "C:", longdir.c_str(), "X"), path_err_too_long);

    // Both sides are normalised first, so case and ".." make no difference. A negative result
    // tells which side was bad: -1 the first, -2 the second.
    struct Case {
        const char *a, *b;
        int same;
    } cases[] = {
        {"c:\\dos\\format.com", "C:\\DOS\\FORMAT.COM", 1},
        {"..\\README", "C:\\readme", 1},
        {"C:\\DOS", "C:\\DOS\\X", 0},
        {"C:\\..", "C:\\", -1},
        {"C:\\", "C:\\.", -2},
    };
    for (const Case& c : cases) {
        char a[64], b[64];
        std::snprintf(a, sizeof a, "%s", c.a);
        std::snprintf(b, sizeof b, "%s", c.b);
        EXPECT_EQ(path_same(a, b), c.same) << c.a << " " << c.b;
    }
}

TEST_F(Paths, OlderBuildMakesAbsolutePathsWithoutChecks) {
    char out[128];
    // Blanks are trimmed and letters raised, but ".." and overlong names pass through as they are.
    struct Case {
        const char *in, *out;
    } cases[] = {
        {"  foo.txt ", "C:\\WORK\\FOO.TXT"},
        {"\\dos\\x", "C:\\DOS\\X"},
        {"c:..\\A", "C:\\WORK\\..\\A"},
        {"LONGNAME1.TEXT", "C:\\WORK\\LONGNAME1.TEXT"},
        {"d:\\x", "D:\\X"},
        {"", "C:\\WORK\\"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(older::path_absolute(c.in, out), nullptr) << c.in;
        EXPECT_STREQ(out, c.out) << c.in;
    }
    EXPECT_EQ(older::path_absolute(std::string(200, 'A').c_str(), out), nullptr);
    EXPECT_EQ(older::path_same("readme", "C:\\WORK\\README"), 1);
    EXPECT_EQ(older::path_same("readme", "C:\\README"), 0);

    char dir[64] = "C:\\WORK\\";
    int h = older::file_create_temp(dir, 0);
    // Handles 0 to 4 are the standard DOS ones. Errors come back as 256 plus the DOS code, so a
    // real handle must be below 256.
    ASSERT_GE(h, 5);
    ASSERT_LT(h, 256);
    // The generated name is appended in place: 8 characters of directory and 8 of name. The
    // caller's array needs room for it.
    EXPECT_EQ(std::strlen(dir), 16u) << dir;
    pc::file_close(h);
    char again[64] = "C:\\WORK\\";
    h = older::file_create_temp(again, 0);
    EXPECT_STRNE(again, dir);
    pc::file_close(h);
    char none[64] = "C:\\NOPE\\";
    EXPECT_EQ(older::file_create_temp(none, 0), 256 + 3);
}

}  // namespace
