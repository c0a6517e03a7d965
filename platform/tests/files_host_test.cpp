// The host machine's file handles on real temporary files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/files.h"
#include "platform/host/dos_path.h"
#include "platform/host/host_machine.h"
#include "tests/support/run.h"

namespace {

class HostFiles : public ::testing::Test {
  protected:
    void SetUp() override { pc::machine_use(pc::host_machine()); }
    testsupport::TempDir dir;
};

// Reads the whole file in text mode, chunk bytes at a time.
std::string read_text(const std::string& path, int chunk) {
    int h = pc::file_open(path.c_str(), pc::open_read, 1);
    EXPECT_GE(h, 5);
    std::string out;
    char buf[1024];
    long long n;
    while ((n = pc::file_read(h, buf, chunk)) > 0) out.append(buf, static_cast<size_t>(n));
    EXPECT_EQ(n, 0);
    pc::file_close(h);
    return out;
}

TEST_F(HostFiles, TextModeJoinsCarriageReturnLineFeedAndEndsAtCtrlZ) {
    using namespace std::string_literals;
    struct Case {
        std::string raw, text;
    } cases[] = {
        {"one\r\ntwo\r\n", "one\ntwo\n"},
        {"lone\rcr\n", "lone\rcr\n"},
        {"\r\r\n\n", "\r\n\n"},
        {"end\r", "end\r"},
        {"data\x1a"s + "after\r\n", "data"},
        {"\x1a"s + "all hidden", ""},
        {"bin\0ary\r\n"s, "bin\0ary\n"s},
    };
    for (const Case& c : cases) {
        std::string path = dir.write("t.txt", c.raw);
        // Every chunk size puts a carriage return at the end of some read.
        for (int chunk : {1, 2, 3, 5, 64})
            EXPECT_EQ(read_text(path, chunk), c.text) << c.raw << chunk;
    }
}

TEST_F(HostFiles, TextModeFindsCarriageReturnsAndCtrlZAnywhereInALongRead) {
    for (size_t at = 0; at < 300; ++at) {
        std::string raw(300, 'x');
        raw[at] = '\r';
        std::string crlf = raw;
        crlf.insert(at + 1, "\n");
        std::string z = std::string(300, 'y');
        z[at] = '\x1a';
        ASSERT_EQ(read_text(dir.write("cr", raw), 1024), raw) << at;
        ASSERT_EQ(read_text(dir.write("crlf", crlf), 1024), std::string(crlf).erase(at, 1)) << at;
        ASSERT_EQ(read_text(dir.write("z", z), 1024), z.substr(0, at)) << at;
    }
}

TEST_F(HostFiles, TextModePositionStaysOnTheCtrlZAndBinaryModeReadsEverything) {
    std::string path = dir.write("z.txt", "ab\r\ncd\x1atail");
    int h = pc::file_open(path.c_str(), pc::open_read, 1);
    char buf[32];
    EXPECT_EQ(pc::file_read(h, buf, sizeof buf), 5);
    EXPECT_EQ(pc::file_seek(h, 0, 1), 6);
    EXPECT_EQ(pc::file_read(h, buf, sizeof buf), 0);
    EXPECT_EQ(pc::file_length(h), 11);
    EXPECT_EQ(pc::file_seek(h, 7, 0), 7);
    EXPECT_EQ(pc::file_read(h, buf, sizeof buf), 4);  // past the Ctrl-Z by seeking
    pc::file_close(h);
    h = pc::file_open(path.c_str(), pc::open_read, 0);
    EXPECT_EQ(pc::file_read(h, buf, sizeof buf), 11);
    pc::file_close(h);
}

TEST_F(HostFiles, OpenTellsMissingFilesFromMissingDirectoriesAndGivesHandlesFromFive) {
    std::string path = dir.write("a.dat", "x");
    int h1 = pc::file_open(path.c_str(), pc::open_read);
    int h2 = pc::file_open(path.c_str(), pc::open_readwrite);
    EXPECT_GE(h1, 5);
    EXPECT_GE(h2, 5);
    EXPECT_NE(h1, h2);
    EXPECT_EQ(pc::file_close(h1), 0);
    EXPECT_EQ(pc::file_close(h2), 0);
    EXPECT_EQ(pc::file_close(h2), -pc::dos_err_invalid_handle);
    EXPECT_EQ(pc::file_open((dir.path() + "/none.dat").c_str(), pc::open_read), -2);
    EXPECT_EQ(pc::file_open((dir.path() + "/nodir/a.dat").c_str(), pc::open_read), -3);
    EXPECT_EQ(pc::file_open(path.c_str(), 3), -pc::dos_err_invalid_access);
    EXPECT_EQ(pc::file_size_of(path.c_str()), 1);
    EXPECT_EQ(pc::file_size_of((dir.path() + "/none.dat").c_str()), -2);
}

TEST_F(HostFiles, ReadOnlyFilesAreNotOpenedForWritingEvenByRoot) {
    std::string path = dir.write("ro.dat", "keep");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_EQ(pc::file_open(path.c_str(), pc::open_readwrite), -pc::dos_err_access_denied);
    EXPECT_EQ(pc::file_open(path.c_str(), pc::open_write), -pc::dos_err_access_denied);
    EXPECT_EQ(pc::file_create(path.c_str()), -pc::dos_err_access_denied);
    int h = pc::file_open(path.c_str(), pc::open_read);
    EXPECT_GE(h, 5);
    pc::file_close(h);
    EXPECT_EQ(testsupport::read_file(path), "keep");
}

TEST_F(HostFiles, DirectoriesPipesAndDevicesAreRefusedWithoutWaiting) {
    std::string fifo = dir.path() + "/pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string names[] = {dir.path(), fifo, "/dev/null", "/dev/zero"};
    for (const std::string& n : names) {
        // A pipe without a writer would block an ordinary open for reading.
        EXPECT_EQ(pc::file_open(n.c_str(), pc::open_read), -pc::dos_err_access_denied) << n;
        EXPECT_EQ(pc::file_open(n.c_str(), pc::open_read, 1), -pc::dos_err_access_denied) << n;
        EXPECT_EQ(pc::file_size_of(n.c_str()), -pc::dos_err_access_denied) << n;
    }
}

TEST_F(HostFiles, CreateWritesSeeksAndMeasures) {
    std::string path = dir.path() + "/new.dat";
    int h = pc::file_create(path.c_str());
    ASSERT_GE(h, 5);
    EXPECT_EQ(pc::file_write(h, "hello world", 11), 11);
    EXPECT_EQ(pc::file_seek(h, -5, 1), 6);
    EXPECT_EQ(pc::file_write(h, "WORLD", 5), 5);
    EXPECT_EQ(pc::file_length(h), 11);
    EXPECT_EQ(pc::file_seek(h, 0, 1), 11);
    EXPECT_EQ(pc::file_seek(h, -1, 0), -pc::dos_err_function);
    EXPECT_EQ(pc::file_close(h), 0);
    EXPECT_EQ(testsupport::read_file(path), "hello WORLD");
}

// The kernel's name for the running executable once its file was replaced:
// the path it had, followed by " (deleted)"; the path alone.
std::string replaced_exe_name() {
    char link[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", link, sizeof link - 1);
    if (n <= 0) return "(no name)";
    std::string name(link, static_cast<size_t>(n));
    const std::string deleted = " (deleted)";
    size_t keep = name.size() - std::min(name.size(), deleted.size());
    if (name.compare(keep, std::string::npos, deleted) != 0) return name + " (still the file's)";
    return name.substr(0, keep);
}

std::string real_path(const std::string& path) {
    char real[PATH_MAX];
    return ::realpath(path.c_str(), real) ? real : "(no " + path + ")";
}

TEST_F(HostFiles, OwnPathIsADosPathOfTheRunningExecutable) {
    char dos[4096];
    ASSERT_EQ(pc::own_exe_path(dos, sizeof dos), 0);
    EXPECT_EQ(dos[1], ':');
    EXPECT_EQ(dos[2], '\\');
    std::string host;
    ASSERT_EQ(pc::host::dos_path_to_host(dos, host), 0);
    struct stat a, b;
    ASSERT_EQ(::stat(host.c_str(), &a), 0);
    ASSERT_EQ(::stat("/proc/self/exe", &b), 0);
    if (b.st_nlink > 0) {
        EXPECT_EQ(a.st_dev, b.st_dev);
        EXPECT_EQ(a.st_ino, b.st_ino);
    } else {
        // The tests below replace this executable, and ctest runs them in
        // other processes at the same time: once it is replaced, the path is
        // the one the kernel gives the running file.
        EXPECT_EQ(replaced_exe_name(), real_path(host));
    }
    EXPECT_LT(pc::own_exe_path(dos, 4), 0);  // too small a buffer is refused
}

TEST_F(HostFiles, OwnExecutableOpenedForWritingIsReplacedWholeOnClose) {
    char dos[4096];
    ASSERT_EQ(pc::own_exe_path(dos, sizeof dos), 0);
    std::string host;
    ASSERT_EQ(pc::host::dos_path_to_host(dos, host), 0);
    struct stat before;
    ASSERT_EQ(::stat(host.c_str(), &before), 0);
    int h = pc::file_open(dos, pc::open_readwrite);
    ASSERT_GE(h, 5);
    char head[4];
    ASSERT_EQ(pc::file_read(h, head, 4), 4);
    ASSERT_EQ(pc::file_seek(h, 0, 0), 0);
    ASSERT_EQ(pc::file_write(h, head, 4), 4);  // the same bytes: the program stays intact
    ASSERT_EQ(pc::file_close(h), 0);
    struct stat after;
    ASSERT_EQ(::stat(host.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_size, before.st_size);
    // The running file has no name left, and its path is still the one.
    EXPECT_EQ(replaced_exe_name(), real_path(host));
    char again[4096];
    ASSERT_EQ(pc::own_exe_path(again, sizeof again), 0);
    EXPECT_STREQ(again, dos);
}

// A rewrite whose write fails or falls short is dropped at close: the
// running executable keeps all its old bytes instead of a mix.
TEST_F(HostFiles, OwnExecutableRewriteWithAFailedWriteIsDroppedWhole) {
    char dos[4096];
    ASSERT_EQ(pc::own_exe_path(dos, sizeof dos), 0);
    std::string host;
    ASSERT_EQ(pc::host::dos_path_to_host(dos, host), 0);
    struct stat before;
    ASSERT_EQ(::stat(host.c_str(), &before), 0);
    const std::string old_bytes = testsupport::read_file(host);
    int h = pc::file_open(dos, pc::open_readwrite);
    ASSERT_GE(h, 5);
    // No file may grow past its present size: a write at the end stores
    // two of its four bytes, then fails.
    rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    void (*old_handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = static_cast<rlim_t>(before.st_size);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    ASSERT_EQ(pc::file_seek(h, before.st_size - 2, 0), before.st_size - 2);
    long long wrote = pc::file_write(h, "XXXX", 4);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_EQ(wrote, 2);
    EXPECT_EQ(pc::file_close(h), -pc::dos_err_write_fault);
    // The bytes are the old ones (a test beside this one may replace the
    // file with the same bytes meanwhile, so its inode proves nothing).
    EXPECT_EQ(testsupport::read_file(host), old_bytes);
}

}  // namespace
