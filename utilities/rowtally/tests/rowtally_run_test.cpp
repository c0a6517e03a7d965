// rowtally run as a user runs it, on real files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "tests/support/run.h"

namespace {

using namespace std::string_literals;
using testsupport::program;
using testsupport::run;

std::string counts(int non_blank, int blank, int total) {
    char buf[200];
    std::snprintf(buf, sizeof buf,
                  "Non-blank lines in file =%5d\nBlank lines in file =    %5d\nTotal lines in file "
                  "=    %5d\n",
                  non_blank, blank, total);
    return buf;
}

TEST(Rowtally, CountsTheLinesOfTextFiles) {
    testsupport::TempDir dir;
    std::string many;
    for (int i = 0; i < 12345; ++i) many += i % 5 ? "line\r\n" : " \t\r\n";
    struct Case {
        std::string what, content, out;
    } cases[] = {
        {"middle line empty", "first\n\nthird\n", counts(2, 1, 3)},
        {"last line without line feed", "a\n\nb", counts(2, 1, 3)},
        {"DOS lines", many, counts(9876, 2469, 12345)},
        {"Ctrl-Z ends the data", "a\n\x1a"s + "\0\0\0"s, counts(1, 0, 1)},
    };
    for (const Case& c : cases) {
        std::string path = dir.write("notes.txt", c.content);
        auto r = run({program("rowtally"), path});
        EXPECT_EQ(r.out, c.out) << c.what;
        EXPECT_EQ(r.status, 0) << c.what;
    }
}

TEST(Rowtally, RefusesWhatIsNoTextFile) {
    testsupport::TempDir dir;
    std::string fifo = dir.path() + "/pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    std::string over;
    for (int i = 0; i < 65536; ++i) over += "x\n";
    std::string blank_over;
    for (int i = 0; i < 65536; ++i) blank_over += i < 100 ? "x\n" : "\n";
    struct Case {
        std::string what, file, out;
    } cases[] = {
        {"missing", dir.path() + "/none.txt", "File not found.\n"},
        {"empty", dir.write("empty.txt", ""), "This is not a text file.\n"},
        {"two bytes", dir.write("two.txt", "ab"), "This is not a text file.\n"},
        {"binary", dir.write("bin.dat", "abc\0def"s), "This is not a text file.\n"},
        {"DOS executable", dir.write("prog.exe", "MZ\x90\x00"s), "This is not a text file.\n"},
        {"object module", dir.write("mod.obj", "\x80\x0a\x00"s + "0123456789\x88"),
         "This is not a text file.\n"},
        {"ZIP archive", dir.write("arc.zip", "PK\x03\x04\x0a\x00"s + "x"),
         "This is not a text file.\n"},
        {"this program", program("rowtally"), "This is not a text file.\n"},
        // Only plain files are looked for: a directory is not found; a pipe
        // or a device exists, is no text file, and is never opened.
        {"a directory", dir.path(), "File not found.\n"},
        {"a pipe, never waited on", fifo, "This is not a text file.\n"},
        {"an endless device", "/dev/zero", "This is not a text file.\n"},
        {"a terminal", "/dev/tty", "This is not a text file.\n"},
        {"too many lines", dir.write("over.txt", over), "Number of lines exceeds 65,565.\n"},
        {"too many lines, most blank", dir.write("blank.txt", blank_over),
         "Non-blank lines in file =  100\nNumber of lines exceeds 65,565.\n"},
    };
    for (const Case& c : cases) {
        auto r = run({program("rowtally"), c.file});
        EXPECT_EQ(r.out, c.out) << c.what;
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_FALSE(r.timed_out) << c.what;
    }
    auto r = run({program("rowtally")});
    EXPECT_EQ(r.out, "Use: ROWTALLY filename\n");
}

TEST(Rowtally, OneReadAnswersAsACheckAndTwoCountsWould) {
    // The kind is known only at the end of the data, so nothing of the
    // counts may show before it; the 65,535 limit still applies to each.
    testsupport::TempDir dir;
    std::string lines, blank_lines;
    for (int i = 0; i < 70000; ++i) lines += "x\n";
    for (int i = 0; i < 70000; ++i) blank_lines += i < 30 ? "x\n" : " \n";
    // The line counter reads 30,720 bytes at a time: a carriage return as
    // the last byte of one read and its line feed as the first of the next.
    std::string across = std::string(30718, 'a') + "\r\nb\r\n";
    struct Case {
        std::string what, content, out;
        int status;
    } cases[] = {
        {"a control character after 70,000 lines", lines + "\x01", "This is not a text file.\n", 1},
        {"a 0 byte after 1,000 lines", lines.substr(0, 2000) + "\0"s, "This is not a text file.\n",
         1},
        {"beyond the limit", lines, "Number of lines exceeds 65,565.\n", 1},
        {"beyond the limit, most lines blank", blank_lines,
         "Non-blank lines in file =   30\nNumber of lines exceeds 65,565.\n", 1},
        {"beyond the limit only after Ctrl-Z", lines.substr(0, 20) + "\x1a" + lines + "\x01",
         counts(10, 0, 10), 0},
        {"exactly at the limit", lines.substr(0, 2 * 65535), counts(65535, 0, 65535), 0},
        {"a pair split between two reads", across, counts(2, 0, 2), 0},
        {"a lone carriage return at the end of a read", std::string(30719, 'a') + "\rb\n",
         "This is not a text file.\n", 1},
    };
    for (const Case& c : cases) {
        std::string path = dir.write("notes.txt", c.content);
        auto r = run({program("rowtally"), path});
        EXPECT_EQ(r.out, c.out) << c.what;
        EXPECT_EQ(r.status, c.status) << c.what;
    }
}

TEST(Rowtally, AFileThatCannotBeReadIsAnErrorWhereverItLies) {
    testsupport::TestUser u;
    std::string why;
    if (!testsupport::test_user(&u, &why)) GTEST_SKIP() << why;
    // A file of root that the user may not read, and one in a directory of
    // root that the user may not search: whether it is there cannot be told.
    std::string closed = u.home + "/closed.txt", shut = u.home + "/shut";
    {
        FILE* f = std::fopen(closed.c_str(), "w");
        ASSERT_TRUE(f);
        std::fputs("secret\n", f);
        std::fclose(f);
    }
    ASSERT_EQ(::chmod(closed.c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(shut.c_str(), 0700), 0);
    {
        FILE* f = std::fopen((shut + "/inner.txt").c_str(), "w");
        ASSERT_TRUE(f);
        std::fputs("hidden\n", f);
        std::fclose(f);
    }
    struct Case {
        std::string what, file, out;
    } cases[] = {
        {"not readable", closed, "Error with this file.\n"},
        {"in a directory that cannot be searched", shut + "/inner.txt", "Error with this file.\n"},
        {"perhaps in a directory that cannot be searched", shut + "/none.txt",
         "Error with this file.\n"},
        {"missing", u.home + "/none.txt", "File not found.\n"},
    };
    for (const Case& c : cases) {
        auto r = run({program("rowtally"), c.file}, {.cwd = u.home, .uid = u.uid, .gid = u.gid});
        EXPECT_EQ(r.out, c.out) << c.what;
        EXPECT_EQ(r.status, 1) << c.what;
    }
}

}  // namespace

TEST(Rowtally, AMachineDescriptionThatIsNoFileIsRefusedAtOnce) {
    // The simulated machine's description is read before anything else;
    // a device would never end and a FIFO would wait for a writer.
    testsupport::TempDir dir;
    std::string fifo = dir.path() + "/machine";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    std::string bad = dir.write("bad.txt", "clock.date = 1991-12-25\nkeys\x1b]0;owned\x07 = 1\n");
    struct Case {
        std::string what, desc, err;
    } cases[] = {
        {"an endless device", "/dev/zero",
         "TOOLKIT_MACHINE: machine description /dev/zero is not a regular file\n"},
        {"a FIFO", fifo, "TOOLKIT_MACHINE: machine description " + fifo + " is not a regular file\n"},
        {"control characters in a bad line", bad,
         "TOOLKIT_MACHINE: " + bad +
             ":2: unknown key \"keys\\e]0;owned\\x07\" in \"keys\\e]0;owned\\x07 = 1\"\n"},
    };
    for (const Case& c : cases) {
        auto r = run({program("rowtally"), "C:\\A.TXT"},
                     {.env = {"TOOLKIT_MACHINE=" + c.desc}, .timeout_ms = 5000});
        EXPECT_FALSE(r.timed_out) << c.what;
        EXPECT_EQ(r.status, 2) << c.what;
        EXPECT_EQ(r.err, c.err) << c.what;
        EXPECT_EQ(r.out, "") << c.what;
    }
}
