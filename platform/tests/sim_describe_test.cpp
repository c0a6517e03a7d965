// Machine description files: what is read, and how a fault is told.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/files.h"
#include "platform/host/host_machine.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_machine.h"
#include "tests/support/run.h"

namespace {

using namespace std::string_literals;

// Loads description files from a temporary directory into the simulated machine. The message
// buffer is large enough for a path and a quoted line, since some tests compare the whole message.
class SimDescribe : public ::testing::Test {
  protected:
    void SetUp() override {
        pc::machine_use(pc::sim_machine());
        pc::sim::reset();
    }
    // The host machine is put back in use so that later tests in the same program do not run on
    // the simulated one.
    void TearDown() override { pc::machine_use(pc::host_machine()); }
    testsupport::TempDir dir;
    char why[1024] = "";
};

TEST_F(SimDescribe, OnlyARegularFileOfBoundedSizeIsRead) {
    // A plain open of a FIFO for reading waits until someone writes, so a loader that did that
    // would hang here instead of failing.
    std::string fifo = dir.path() + "/pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // Both lines are comments, so the size, a little over two megabytes, is the only thing to
    // refuse.
    std::string big = dir.write("big.txt", "# padding\n" + std::string(2 << 20, '#') + "\n");
    struct Case {
        std::string what, path, reason;
    } cases[] = {
        {"an endless device", "/dev/zero", "is not a regular file"},
        {"a FIFO without a writer", fifo, "is not a regular file"},
        {"a directory", dir.path(), "is not a regular file"},
        {"more than a megabyte", big, "is larger than 1048576 bytes"},
        {"missing", dir.path() + "/none.txt", "cannot open machine description"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pc::sim::load(c.path.c_str(), why, sizeof why), -1) << c.what;
        EXPECT_NE(std::string(why).find(c.reason), std::string::npos) << c.what << ": " << why;
    }
}

TEST_F(SimDescribe, AFaultNamesItsLineAndShowsItsTextEscaped) {
    struct Case {
        std::string what, text, why;
    } cases[] = {
        {"no equals sign", "clock.date = 1991-12-25\n\n# note\nclock\x1b[2Jtime\n",
         ":4: expected key = value in \"clock\\e[2Jtime\""},
        {"an unknown key with control bytes", "warp\x07.drive = 9\n",
         ":1: unknown key \"warp\\x07.drive\" in \"warp\\x07.drive = 9\""},
        {"a bad value on a line ending CR LF", "clock.date = 1991-12-25\r\nfile.C:\\A.TXT = size=\x9b\r\n",
         ":2: bad field \"size=\\x9b\" for C:\\\\A.TXT in \"file.C:\\\\A.TXT = size=\\x9b\\r\""},
        {"a 0 byte", "clock.date = 1991\0-12-25\n"s, ":1: a 0 byte in the line in \"clock.date = 1991\\x00-12-25\""},
    };
    for (const Case& c : cases) {
        std::string path = dir.write("machine.txt", c.text);
        // Lines before the faulty one may already have taken effect, so each case starts from a
        // fresh machine.
        pc::sim::reset();
        EXPECT_EQ(pc::sim::load(path.c_str(), why, sizeof why), -1) << c.what;
        EXPECT_EQ(std::string(why), path + c.why) << c.what;
        for (const char* p = why; *p; ++p)
            EXPECT_TRUE(*p >= 0x20 && *p < 0x7F) << c.what << ": byte " << int(*p & 0xFF);
    }
    // A long line is quoted in part.
    std::string path = dir.write("machine.txt", "x" + std::string(500, 'y') + "\n");
    EXPECT_EQ(pc::sim::load(path.c_str(), why, sizeof why), -1);
    // The line has 501 characters; the first 80 are quoted, the x and 79 of the y, and dots mark
    // the cut.
    EXPECT_EQ(std::string(why), path + ":1: expected key = value in \"x" + std::string(79, 'y') + "...\"");
}

TEST_F(SimDescribe, LinesOfAnyLengthWithinTheBoundAreRead) {
    // One value longer than any line buffer, and a last line without a line feed.
    std::string data(10000, 'a');
    std::string path = dir.write("machine.txt",
                                 "# a machine\r\nfile.C:\\LONG.TXT = data=" + data + "\nclock.date = 1991-12-25");
    // A reader that cut the long line into pieces would meet a piece without an equals sign and
    // fail here.
    ASSERT_EQ(pc::sim::load(path.c_str(), why, sizeof why), 0) << why;
    int h = pc::file_open("C:\\LONG.TXT", pc::open_read);
    ASSERT_GE(h, 0);
    // The full length shows that the value arrived whole.
    EXPECT_EQ(pc::file_length(h), 10000);
    pc::file_close(h);
}

}  // namespace
