// One table of DOS behaviour, run on both machines: the host on a temporary
// directory mapped to D:, and the simulated machine with the same entries
// on its D:.  Whatever the two machines answer differently is a fault.
//
// A machine is set up through Disk, which makes each entry the way that
// machine keeps it (on the host a hidden file is a name with a leading dot,
// a read-only file one without the owner's write bit); the rows name
// entries by the DOS names the machines show for them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/console.h"
#include "platform/dirs.h"
#include "platform/dirs_stamp.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/host/drive_map.h"
#include "platform/host/host_machine.h"
#include "platform/host/short_names.h"
#include "platform/machine.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_machine.h"
#include "platform/sim/vfs.h"
#include "tests/support/run.h"
#include "tests/support/xterm_keys.h"

namespace {

// How a test puts entries on the D: drive of one machine.
class Disk {
  public:
    virtual ~Disk() = default;
    // A file of D:'s root or of one of its directories ("SUB\\INNER.TXT"),
    // with the DOS attributes read-only and hidden as asked; answers the
    // DOS name the machine shows for it.
    virtual std::string file(const std::string& path, const std::string& data, int attr) = 0;
    virtual void dir(const std::string& path) = 0;
    // Removes a file made by file(), by the path given there.
    virtual void remove(const std::string& path) = 0;
    // Removes an empty directory made by dir(), behind DOS's back.
    virtual void remove_dir(const std::string& path) = 0;
};

class HostDisk : public Disk {
  public:
    HostDisk() {
        pc::machine_use(pc::host_machine());
        setenv("TOOLKIT_DRIVES", ("D=" + tmp.path()).c_str(), 1);
        pc::host::drive_map_reload();
    }
    ~HostDisk() override {
        unsetenv("TOOLKIT_DRIVES");
        pc::host::drive_map_reload();
    }
    std::string file(const std::string& path, const std::string& data, int attr) override {
        std::string rel = path, dir;
        for (char& c : rel)
            if (c == '\\') c = '/';
        size_t slash = rel.rfind('/');
        std::string name = rel.substr(slash == std::string::npos ? 0 : slash + 1);
        if (slash != std::string::npos) dir = rel.substr(0, slash + 1);
        std::string host = name;
        for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (attr & pc::dos_attr_hidden) host = "." + host;
        std::string full = tmp.write(dir + host, data);
        if (attr & pc::dos_attr_readonly) chmod(full.c_str(), 0444);
        return (attr & pc::dos_attr_hidden) ? pc::host::short_alias(host, 0) : name;
    }
    void dir(const std::string& path) override {
        std::string rel = path;
        for (char& c : rel)
            if (c == '\\') c = '/';
        mkdir((tmp.path() + "/" + rel).c_str(), 0755);
    }
    void remove(const std::string& path) override {
        std::string host = path;
        for (char& c : host)
            c = c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(unlink((tmp.path() + "/" + host).c_str()), 0) << path;
    }
    void remove_dir(const std::string& path) override {
        std::string rel = path;
        for (char& c : rel)
            if (c == '\\') c = '/';
        EXPECT_EQ(rmdir((tmp.path() + "/" + rel).c_str()), 0) << path;
    }

  private:
    testsupport::TempDir tmp;
};

class SimDisk : public Disk {
  public:
    SimDisk() {
        pc::machine_use(pc::sim_machine());
        pc::sim::reset();
        pc::sim::vfs::drive_set_present(3, true);
    }
    ~SimDisk() override { pc::machine_use(pc::host_machine()); }
    std::string file(const std::string& path, const std::string& data, int attr) override {
        size_t slash = path.rfind('\\');
        std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
        // A hidden file shows on the host under an alias; the simulated
        // machine keeps it under that same name.
        if (attr & pc::dos_attr_hidden) {
            std::string host = name;
            for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            name = pc::host::short_alias("." + host, 0);
        }
        std::string full =
            "D:\\" + (slash == std::string::npos ? "" : path.substr(0, slash + 1)) + name;
        pc::sim::vfs::Node* n = nullptr;
        EXPECT_EQ(pc::sim::vfs::create(full.c_str(), pc::dos_attr_archive | attr, &n), 0) << full;
        if (n) n->data = data;
        return name;
    }
    void dir(const std::string& path) override {
        pc::sim::vfs::Node* n = nullptr;
        EXPECT_EQ(pc::sim::vfs::create(("D:\\" + path).c_str(), pc::dos_attr_directory, &n), 0);
    }
    void remove(const std::string& path) override {
        EXPECT_EQ(pc::sim::vfs::remove(("D:\\" + path).c_str()), 0) << path;
    }
    void remove_dir(const std::string& path) override { remove(path); }
};

class DosBehaviour : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        if (std::string(GetParam()) == "host")
            disk = std::make_unique<HostDisk>();
        else
            disk = std::make_unique<SimDisk>();
        disk->dir("SUB");
        disk->file("A.TXT", "alpha", 0);
        disk->file("B.DAT", "bravo!", 0);
        disk->file("READ.ME", "r", pc::dos_attr_readonly);
        hidden = disk->file("SECRET.TXT", "s", pc::dos_attr_hidden);
        disk->file("SUB\\INNER.TXT", "inner", 0);
    }
    void TearDown() override { disk.reset(); }

    struct Found {
        int first = 0;                       // find_first's answer
        std::map<std::string, int> entries;  // name -> attribute byte
    };
    static Found search(const std::string& path, int attr) {
        Found f;
        pc::FindData dta{};
        pc::file_dta_set(&dta);
        f.first = pc::file_find_first(path.c_str(), attr);
        for (int r = f.first; r == 0; r = pc::file_find_next()) f.entries[dta.name] = dta.attr;
        EXPECT_EQ(pc::file_find_next(), -pc::dos_err_no_more_files) << "after the end of " << path;
        return f;
    }
    std::unique_ptr<Disk> disk;
    std::string hidden;  // the DOS name of the hidden file
};

TEST_P(DosBehaviour, SearchPatternsDotEntriesExactNamesAndAttributes) {
    const int a = pc::dos_attr_archive, r = pc::dos_attr_readonly, h = pc::dos_attr_hidden,
              d = pc::dos_attr_directory;
    const std::string H = hidden;
    struct Row {
        std::string path;
        int attr;
        int first;
        std::map<std::string, int> entries;
    } rows[] = {
        // Wildcards against the 11-character form; a root has no dot entries.
        {"D:\\*.*",
         0x3F,
         0,
         {{"A.TXT", a}, {"B.DAT", a}, {"READ.ME", a | r}, {H, a | h}, {"SUB", d}}},
        {"D:\\*.*", 0, 0, {{"A.TXT", a}, {"B.DAT", a}, {"READ.ME", a | r}}},
        {"D:\\*.*", h, 0, {{"A.TXT", a}, {"B.DAT", a}, {"READ.ME", a | r}, {H, a | h}}},
        {"D:\\*", 0x3F, 0, {{"SUB", d}}},
        {"D:\\?.TXT", 0, 0, {{"A.TXT", a}}},
        {"d:\\*.txt", 0, 0, {{"A.TXT", a}}},
        {"D:\\A*", 0, -2, {}},
        {"D:\\*.T", 0, -2, {}},
        // "." and ".." below the root, matched by patterns and by name.
        {"D:\\SUB\\*.*", d, 0, {{".", d}, {"..", d}, {"INNER.TXT", a}}},
        {"D:\\SUB\\*.*", 0, 0, {{"INNER.TXT", a}}},
        {"D:\\SUB\\.", d, 0, {{".", d}}},
        {"D:\\SUB\\..", d, 0, {{"..", d}}},
        {"D:\\SUB\\.", 0, -2, {}},
        {"D:\\.", d, -2, {}},
        {"D:\\..", d, -2, {}},
        // An exact name is the whole name, in any case, never a prefix.
        {"D:\\a.txt", 0, 0, {{"A.TXT", a}}},
        {"D:\\A.TX", 0, -2, {}},
        {"D:\\A", 0, -2, {}},
        {"D:\\SUB", d, 0, {{"SUB", d}}},
        {"D:\\SUB", 0, -2, {}},
        {"D:\\" + H, 0, -2, {}},
        {"D:\\" + H, h, 0, {{H, a | h}}},
        {"D:\\SUB\\inner.TXT", 0, 0, {{"INNER.TXT", a}}},
        // A name's trailing dots and blanks do not count.
        {"D:\\A.TXT.", 0, 0, {{"A.TXT", a}}},
        {"D:\\A.TXT  ", 0, 0, {{"A.TXT", a}}},
        {"D:\\SUB. ", d, 0, {{"SUB", d}}},
        {"D:\\SUB.\\INNER.TXT", 0, 0, {{"INNER.TXT", a}}},
        {"D:\\...", d, -2, {}},
        // Errors: no directory, no drive, no name.
        {"D:\\NOPE\\*.*", 0x3F, -3, {}},
        {"D:\\A.TXT\\*.*", 0x3F, -3, {}},
        {"D:\\NOPE\\A.TXT", 0, -3, {}},
        {"Q:\\*.*", 0x3F, -15, {}},
        {"D:\\", 0x3F, -3, {}},
    };
    for (const Row& row : rows) {
        Found f = search(row.path, row.attr);
        EXPECT_EQ(f.first, row.first) << row.path << " attr " << row.attr;
        EXPECT_EQ(f.entries, row.entries) << row.path << " attr " << row.attr;
    }
}

TEST_P(DosBehaviour, TheSizeOfAFileAndTheSearchMarkOfItsArea) {
    pc::FindData one{}, two{};
    pc::file_dta_set(&one);
    ASSERT_EQ(pc::file_find_first("D:\\B.DAT", 0), 0);
    EXPECT_EQ(uint32_t{one.size}, 6u);
    pc::file_dta_set(&two);
    ASSERT_EQ(pc::file_find_first("D:\\*.*", 0), 0);
    // Each area goes on with its own search.
    pc::file_dta_set(&one);
    EXPECT_EQ(pc::file_find_next(), -pc::dos_err_no_more_files);
    pc::file_dta_set(&two);
    EXPECT_EQ(pc::file_find_next(), 0);
    // Eight newer searches overtake a search; its area then ends at once.
    pc::FindData old{};
    pc::file_dta_set(&old);
    ASSERT_EQ(pc::file_find_first("D:\\*.*", 0), 0);
    pc::FindData scratch{};
    pc::file_dta_set(&scratch);
    for (int i = 0; i < pc::search_slots; ++i) ASSERT_EQ(pc::file_find_first("D:\\*.*", 0), 0);
    pc::file_dta_set(&old);
    EXPECT_EQ(pc::file_find_next(), -pc::dos_err_no_more_files);
}

// A search looks each entry up again when its turn comes: one removed
// meanwhile is passed over, one added meanwhile is not part of it.
TEST_P(DosBehaviour, EntriesRemovedDuringAWalkArePassedOver) {
    pc::FindData dta{};
    pc::file_dta_set(&dta);
    ASSERT_EQ(pc::file_find_first("D:\\*.*", 0), 0);
    std::map<std::string, int> seen = {{dta.name, dta.attr}};
    for (const char* f : {"A.TXT", "B.DAT", "READ.ME"})
        if (!seen.count(f)) disk->remove(f);
    disk->file("NEW.TXT", "n", 0);
    while (pc::file_find_next() == 0) seen[dta.name] = dta.attr;
    EXPECT_EQ(seen.size(), 1u) << "entries removed or added during the walk were returned";
}

// A search walks the listing it began with, even after another search has
// listed the directory as it changed: the first goes on with its own
// entries, in their order, passing over the one removed.
TEST_P(DosBehaviour, AWalkKeepsItsListingWhileAnotherListsTheChangedDirectory) {
    std::vector<std::string> before;
    pc::FindData one{}, two{};
    pc::file_dta_set(&one);
    for (int r = pc::file_find_first("D:\\*.*", 0); r == 0; r = pc::file_find_next())
        before.push_back(one.name);
    ASSERT_EQ(before.size(), 3u);  // A.TXT, B.DAT and READ.ME in the machine's order
    ASSERT_EQ(pc::file_find_first("D:\\*.*", 0), 0);
    std::vector<std::string> walked = {one.name};
    disk->remove(before[1]);
    disk->file("0.TXT", "", 0);  // first in byte order: every later entry moves on one
    pc::file_dta_set(&two);
    std::map<std::string, int> now;
    for (int r = pc::file_find_first("D:\\*.*", 0); r == 0; r = pc::file_find_next())
        now[two.name] = two.attr;
    std::map<std::string, int> attr = {
        {"0.TXT", 0x20}, {"A.TXT", 0x20}, {"B.DAT", 0x20}, {"READ.ME", 0x21}};
    attr.erase(before[1]);
    EXPECT_EQ(now, attr);
    pc::file_dta_set(&one);
    while (pc::file_find_next() == 0) walked.push_back(one.name);
    EXPECT_EQ(walked, (std::vector<std::string>{before[0], before[2]}));
}

TEST_P(DosBehaviour, StampsOutsideTheYearsADirectoryEntryHoldsAreNeverWritten) {
    struct Row {
        pc::StampFields f;
        bool stored;
        const char* read_back;  // what a search shows afterwards
    } rows[] = {
        {{1991, 9, 15, 14, 7, 31}, true, "1991-09-15 14:07:30"},
        {{1979, 12, 31, 23, 59, 58}, false, "1991-09-15 14:07:30"},
        {{1980, 1, 1, 0, 0, 0}, true, "1980-01-01 00:00:00"},
        {{2107, 12, 31, 23, 59, 59}, true, "2107-12-31 23:59:58"},
        {{2108, 1, 1, 0, 0, 0}, false, "2107-12-31 23:59:58"},
        {{2000, 2, 29, 12, 0, 0}, true, "2000-02-29 12:00:00"},
        {{1999, 2, 29, 12, 0, 0}, false, "2000-02-29 12:00:00"},
        {{2000, 1, 1, 24, 0, 0}, false, "2000-02-29 12:00:00"},
    };
    int h = pc::file_open("D:\\A.TXT", pc::open_read);
    ASSERT_GE(h, 0);
    for (const Row& row : rows) {
        uint16_t date = 0, time = 0;
        bool packed = pc::stamp_pack(row.f, &date, &time);
        EXPECT_EQ(packed, row.stored) << row.f.year;
        if (packed) {
            EXPECT_EQ(pc::handle_stamp_put(h, date, time), 0);
        }
        uint16_t hd = 0, ht = 0;
        EXPECT_EQ(pc::handle_stamp_get(h, &hd, &ht), 0);
        pc::FindData dta{};
        pc::file_dta_set(&dta);
        ASSERT_EQ(pc::file_find_first("D:\\A.TXT", 0), 0);
        EXPECT_EQ(dta.date, hd);
        EXPECT_EQ(dta.time, ht);
        pc::StampFields s = pc::stamp_unpack(dta.date, dta.time);
        char text[32];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", s.year, s.month, s.day,
                      s.hour, s.minute, s.second);
        EXPECT_STREQ(text, row.read_back) << row.f.year;
    }
    pc::file_close(h);
}

TEST_P(DosBehaviour, TextReadsJoinPairsAcrossReadsAndEndAtCtrlZ) {
    using namespace std::string_literals;
    struct Row {
        std::string what, data;
        int chunk;         // bytes asked of each read
        std::string text;  // what the reads give, joined
        long long end;     // where the file stands once they give no more
    } rows[] = {
        {"pairs, each split between two reads", "a\r\nb\r\n", 2, "a\nb\n", 6},
        {"a pair whole in one read", "one\r\ntwo\r\n", 64, "one\ntwo\n", 10},
        {"a lone carriage return ending a read", "ab\rc\n", 3, "ab\rc\n", 5},
        {"a carriage return ending the file", "ab\r", 3, "ab\r", 3},
        {"two carriage returns and a line feed", "a\r\r\nb", 2, "a\r\nb", 5},
        {"Ctrl-Z ends the data", "one\r\ntwo\x1arest\r\n", 4, "one\ntwo", 8},
        {"Ctrl-Z after a carriage return ending a read", "ab\r\x1axyz", 3, "ab\r", 3},
        {"Ctrl-Z first", "\x1a\r\n", 8, "", 0},
        {"a 0 byte is data", "a\0\r\nb"s, 3, "a\0\nb"s, 5},
    };
    for (const Row& row : rows) {
        disk->file("T.TXT", row.data, 0);
        for (int text : {1, 0}) {
            int h = pc::file_open("D:\\T.TXT", pc::open_read, text);
            ASSERT_GE(h, 0) << row.what;
            std::string got;
            char buf[64];
            for (int reads = 0; reads < 100; ++reads) {
                long long n = pc::file_read(h, buf, row.chunk);
                ASSERT_GE(n, 0) << row.what;
                if (n == 0) break;
                got.append(buf, static_cast<size_t>(n));
            }
            EXPECT_EQ(got, text ? row.text : row.data) << row.what << (text ? "" : ", binary");
            long long end = text ? row.end : static_cast<long long>(row.data.size());
            EXPECT_EQ(pc::file_seek(h, 0, 1), end) << row.what << (text ? "" : ", binary");
            // Every later read ends there again; from the start, all again.
            EXPECT_EQ(pc::file_read(h, buf, row.chunk), 0) << row.what;
            ASSERT_EQ(pc::file_seek(h, 0, 0), 0);
            long long n = pc::file_read(h, buf, sizeof buf);
            EXPECT_EQ(std::string(buf, static_cast<size_t>(n > 0 ? n : 0)),
                      (text ? row.text : row.data).substr(0, sizeof buf))
                << row.what;
            EXPECT_EQ(pc::file_close(h), 0);
        }
    }
}

// Paths as DOS reads them, the same on both machines: a drive letter and
// a colon first, '\\' or '/' between names, "." and ".." taken away before
// any name is looked up (".." never above the root), a name's trailing dots
// and blanks dropped, empty names passed over, no wildcard in a directory's
// name, and every drive with a current directory of its own.  Each row
// starts with D:'s current directory at its root and C: the current drive.
TEST_P(DosBehaviour, PathsAreReadAsDosReadsThem) {
    const int a = pc::dos_attr_archive, d = pc::dos_attr_directory;
    struct Step {
        const char* op;    // open (shows the data), chdir, cwd (of a drive, shows it), attr, create
        std::string path;  // for cwd: the drive from 1
        int answer;        // 0 for an open that succeeds, the attributes for attr
        const char* shows;
    };
    struct Row {
        const char* what;
        std::vector<Step> steps;
    } rows[] = {
        {"a name over twelve characters",
         {{"open", "D:\\ABCDEFGHIJKLM.TXT", -2, ""},
          {"open", "D:\\SUB\\ABCDEFGHIJKLM.TXT", -2, ""},
          {"open", "D:\\ABCDEFGHIJKLMNOP\\A.TXT", -3, ""},
          {"open", "D:\\ABCDEFGHIJKLMNOP\\..\\A.TXT", 0, "alpha"},
          {"chdir", "D:\\SUB\\ABCDEFGHIJKLMNOP\\..", 0, ""},
          {"cwd", "4", 0, "SUB"},
          {"chdir", "D:\\ABCDEFGHIJKLMNOP", -3, ""},
          {"cwd", "4", 0, "SUB"}}},
        {"a drive that does not exist",
         {{"open", "Q:\\A.TXT", -15, ""},
          {"open", "q:A.TXT", -15, ""},
          {"create", "Q:\\NEW.TXT", -15, ""},
          {"attr", "Q:\\A.TXT", -15, ""},
          {"chdir", "Q:\\", -15, ""},
          {"cwd", "17", -15, ""},
          {"open", "1:\\A.TXT", -15, ""},
          {"chdir", "?:\\", -15, ""}}},
        {"names that do not exist",
         {{"open", "D:\\NOPE\\..\\A.TXT", 0, "alpha"},
          {"open", "D:\\NOPE\\A.TXT", -3, ""},
          {"open", "D:\\A.TXT\\..\\B.DAT", 0, "bravo!"},
          {"open", "D:\\A.TXT\\B.DAT", -3, ""},
          {"chdir", "D:\\NOPE\\..\\SUB", 0, ""},
          {"cwd", "4", 0, "SUB"},
          {"chdir", "D:\\A.TXT", -3, ""},
          {"cwd", "4", 0, "SUB"}}},
        {"\"..\" above the root",
         {{"open", "D:\\..\\A.TXT", 0, "alpha"},
          {"open", "D:\\..\\..\\SUB\\..\\..\\SUB\\INNER.TXT", 0, "inner"},
          {"chdir", "D:\\SUB", 0, ""},
          {"chdir", "D:..\\..\\..", 0, ""},
          {"cwd", "4", 0, ""},
          {"attr", "D:\\..", d, ""}}},
        {"forward and back slashes",
         {{"open", "D:/SUB/INNER.TXT", 0, "inner"},
          {"open", "D:\\SUB/INNER.TXT", 0, "inner"},
          {"open", "D:/SUB\\..\\A.TXT", 0, "alpha"},
          {"chdir", "D:/SUB/", 0, ""},
          {"cwd", "4", 0, "SUB"},
          {"open", "D:/A.TXT", 0, "alpha"}}},
        {"trailing dots and blanks",
         {{"open", "D:\\A.TXT ", 0, "alpha"},
          {"open", "D:\\A.TXT.", 0, "alpha"},
          {"open", "D:\\SUB.\\INNER.TXT", 0, "inner"},
          {"open", "D:\\SUB \\INNER.TXT  ", 0, "inner"},
          {"attr", "D:\\SUB.", d, ""},
          {"create", "D:\\NEW.TXT. ", 0, ""},
          {"attr", "D:\\NEW.TXT", a, ""},
          {"chdir", "D:\\SUB.", 0, ""},
          {"cwd", "4", 0, "SUB"}}},
        {"empty names",
         {{"open", "D:\\SUB\\\\INNER.TXT", 0, "inner"},
          {"open", "D:\\\\A.TXT", 0, "alpha"},
          {"chdir", "D:\\SUB\\", 0, ""},
          {"cwd", "4", 0, "SUB"},
          {"open", "D:", -5, ""},  // the directory itself
          {"open", "D:\\SUB\\", -5, ""}}},
        {"wildcards in a directory's name",
         {{"open", "D:\\S*\\INNER.TXT", -3, ""},
          {"open", "D:\\SU?\\INNER.TXT", -3, ""},
          {"open", "D:\\*.*\\..\\A.TXT", -3, ""},
          {"chdir", "D:\\S*", -3, ""},
          {"chdir", "D:\\SU?", -3, ""},
          {"cwd", "4", 0, ""}}},
        {"a current directory on another drive",
         {{"chdir", "D:SUB", 0, ""},
          {"cwd", "4", 0, "SUB"},
          {"cwd", "3", 0, "@C"},
          {"open", "D:INNER.TXT", 0, "inner"},
          {"open", "d:..\\A.TXT", 0, "alpha"},
          {"attr", "D:.", d, ""},
          {"chdir", "D:..", 0, ""},
          {"cwd", "4", 0, ""},
          {"cwd", "3", 0, "@C"},
          {"open", "D:SUB\\INNER.TXT", 0, "inner"}}},
    };
    char c_cwd[64] = "";  // C:'s, which no row changes (the host's may be too deep to say)
    const int c_answer = pc::dir_current(3, c_cwd);
    for (const Row& row : rows) {
        ASSERT_EQ(pc::dir_change("D:\\"), 0);
        ASSERT_EQ(pc::drive_current(), 2) << row.what;
        for (const Step& s : row.steps) {
            std::string op = s.op;
            std::string shows;
            int answer;
            if (op == "open") {
                answer = pc::file_open(s.path.c_str(), pc::open_read);
                if (answer >= 0) {
                    char buf[64];
                    long long n = pc::file_read(answer, buf, sizeof buf);
                    shows.assign(buf, static_cast<size_t>(n > 0 ? n : 0));
                    pc::file_close(answer);
                    answer = 0;
                }
            } else if (op == "create") {
                answer = pc::file_create(s.path.c_str());
                if (answer >= 0) answer = pc::file_close(answer);
            } else if (op == "chdir") {
                answer = pc::dir_change(s.path.c_str());
            } else if (op == "attr") {
                answer = pc::file_get_attr(s.path.c_str());
            } else {
                char out[64] = "";
                answer = pc::dir_current(std::atoi(s.path.c_str()), out);
                shows = out;
            }
            const bool of_c = std::string(s.shows) == "@C";
            const std::string want = of_c ? c_cwd : s.shows;
            EXPECT_EQ(answer, of_c ? c_answer : s.answer) << row.what << ": " << op << " \"" << s.path << "\"";
            EXPECT_EQ(shows, answer == 0 && op != "create" && op != "attr" && op != "chdir" ? want : "")
                << row.what << ": " << op << " \"" << s.path << "\"";
        }
    }
    EXPECT_EQ(pc::dir_change("D:\\"), 0);
}

// A current directory removed behind DOS's back gives way to its nearest
// ancestor that is still there; a relative path meanwhile finds nothing.
TEST_P(DosBehaviour, ACurrentDirectoryThatVanishedGivesWayToItsParent) {
    disk->dir("SUB\\DEEP");
    disk->dir("SUB\\DEEP\\DEEPER");
    ASSERT_EQ(pc::dir_change("D:\\SUB\\DEEP\\DEEPER"), 0);
    disk->remove_dir("SUB\\DEEP\\DEEPER");
    disk->remove_dir("SUB\\DEEP");
    EXPECT_EQ(pc::file_open("D:X.TXT", pc::open_read), -pc::dos_err_path_not_found);
    EXPECT_EQ(pc::file_create("D:X.TXT"), -pc::dos_err_path_not_found);
    char out[64] = "?";
    EXPECT_EQ(pc::dir_current(4, out), 0);
    EXPECT_STREQ(out, "SUB");
    int h = pc::file_open("D:INNER.TXT", pc::open_read);
    EXPECT_GE(h, 0);
    if (h >= 0) pc::file_close(h);
    EXPECT_EQ(pc::dir_change("D:\\"), 0);
}

std::string machine_name(const ::testing::TestParamInfo<const char*>& p) {
    return p.param;
}
// Deleting: a file, and a directory only once it is empty; never a
// read-only or open file.  An open file cut to a size keeps that much.
TEST_P(DosBehaviour, DeletingEntriesAndCuttingAnOpenFile) {
    struct Row {
        const char* path;
        int answer;
    } rows[] = {
        {"D:\\NONE.TXT", -pc::dos_err_file_not_found},
        {"D:\\READ.ME", -pc::dos_err_access_denied},
        {"D:\\SUB", -pc::dos_err_access_denied},
        {"D:\\A.TXT", 0},
        {"D:\\A.TXT", -pc::dos_err_file_not_found},
        {"D:\\SUB\\INNER.TXT", 0},
        {"D:\\SUB", 0},
    };
    for (const Row& r : rows) EXPECT_EQ(pc::file_remove(r.path), r.answer) << r.path;
    EXPECT_EQ(pc::file_open("D:\\A.TXT", pc::open_read), -pc::dos_err_file_not_found);
    EXPECT_GE(pc::file_open("D:\\READ.ME", pc::open_read), 0);

    int h = pc::file_open("D:\\B.DAT", pc::open_read);
    ASSERT_GE(h, 0);
    EXPECT_EQ(pc::file_remove("D:\\B.DAT"), -pc::dos_err_access_denied);
    EXPECT_EQ(pc::file_truncate(h, 2), 0);
    EXPECT_EQ(pc::file_length(h), 2);
    char buf[8] = {};
    EXPECT_EQ(pc::file_read(h, buf, sizeof buf), 2);
    EXPECT_EQ(std::string(buf, 2), "br");
    EXPECT_EQ(pc::file_close(h), 0);
    EXPECT_EQ(pc::file_remove("D:\\B.DAT"), 0);
}

INSTANTIATE_TEST_SUITE_P(BothMachines, DosBehaviour, ::testing::Values("host", "sim"),
                         machine_name);

}  // namespace

namespace {

// ---- Line input: the keys of DOS 0Ah, typed on the simulated keyboard and
// at a real terminal (a pseudo-terminal as this process's standard input
// and output), in both cursor modes. ------------------------------------

// Keys as the simulated keyboard queues them: an extended key is 0 and its
// scan code.
struct SimKey {
    const char* name;
    char scan;  // 0 for a key that is one character
    char ch;
};

const SimKey sim_keys[] = {
    {"Left", 'K', 0},  {"Right", 'M', 0}, {"Up", 'H', 0},   {"Home", 'G', 0},
    {"F1", ';', 0},    {"F2", '<', 0},    {"F3", '=', 0},   {"F3vt", '=', 0},
    {"Ins", 'R', 0},   {"Del", 'S', 0},   {"PgDn", 'Q', 0}, {"CtrlLeft", 's', 0},
    {"AltX", '-', 0},  {"Bs", 0, '\b'},   {"CtrlH", 0, '\b'}, {"Esc", 0, '\x1b'},
    {"Tab", 0, '\t'},  {"CtrlA", 0, '\x01'},
};

std::string sim_bytes(const std::string& keys) {
    std::string out;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] != '{') {
            out += keys[i];
            continue;
        }
        std::string name = testsupport::key_name_at(keys, i);
        const SimKey* k = nullptr;
        for (const SimKey& n : sim_keys)
            if (name == n.name) k = &n;
        if (!k) {
            ADD_FAILURE() << "no key named " << name;
        } else if (k->scan) {
            out += '\0';
            out += k->scan;
        } else {
            out += k->ch;
        }
    }
    return out;
}

enum class Encoding { xterm, xterm_app };

struct LineCase {
    const char* before;  // a line typed first, the template ("" for none)
    const char* keys;    // the line typed then, before its Enter
    int max;
    const char* line;    // what is read
    const char* echo;    // what the second line shows, or null to compare machines only
};

const LineCase line_cases[] = {
    {"", "abc", 10, "abc", "abc\r"},
    {"", "ab{Bs}c", 10, "ac", "ab\b \bc\r"},
    {"", "ab{CtrlH}{CtrlH}{CtrlH}x", 10, "x", nullptr},
    {"", "abc{Left}Z", 10, "abZ", "abc\b \bZ\r"},
    {"", "abc{Esc}xy", 10, "xy", "abc\\\r\nxy\r"},
    {"", "abcd", 3, "abc", "abc\a\r"},
    {"", "ab{Up}{Home}{PgDn}{F2}{CtrlLeft}{AltX}{Tab}{CtrlA}c", 10, "abc", "abc\r"},
    {"", "{F3}{F1}{Del}q", 10, "q", "q\r"},
    {"HELLO", "{F1}{F1}", 10, "HE", "HE\r"},
    {"HELLO", "{Right}{Right}{Right}", 10, "HEL", nullptr},
    {"HELLO", "{F3}", 10, "HELLO", "HELLO\r"},
    {"HELLO", "{F3vt}", 10, "HELLO", nullptr},
    {"HELLO", "{F3}", 3, "HEL", nullptr},
    {"HELLO", "ab{F3}", 10, "abLLO", nullptr},
    {"HELLO", "{Del}{Del}{F3}", 10, "LLO", "LLO\r"},
    {"HELLO", "{Del}{Del}{Del}{Del}{Del}{Del}{F3}x", 10, "x", nullptr},
    {"HELLO", "{Ins}XY{F3}", 10, "XYHELLO", nullptr},
    {"HELLO", "{F1}{Ins}X{Ins}{F3}", 10, "HXELLO", nullptr},
    {"HELLO", "{F1}{F1}{Bs}{F3}", 10, "HELLO", nullptr},
    {"HELLO", "{F1}{Ins}X{Bs}{F3}", 10, "HELLO", nullptr},
    {"HELLO", "abc{Esc}{F3}", 10, "HELLO", "abc\\\r\nHELLO\r"},
    {"HELLO", "{Ins}ab{Esc}{F1}", 10, "H", nullptr},  // Escape ends insertion too
    {"HELLO", "{Bs}{Left}{F1}", 10, "H", "H\r"},
    // UTF-8 text: Backspace rubs out a whole character (one column), the
    // copying keys copy whole characters, a character that does not fit
    // is refused whole.
    {"", "a\xc3\xa9{Bs}x", 10, "ax", "a\xc3\xa9\b \bx\r"},
    {"", "\xe2\x82\xac\xf0\x9f\x98\x80{Bs}{Bs}z", 10, "z", "\xe2\x82\xac\xf0\x9f\x98\x80\b \b\b \bz\r"},
    {"", "ab\xc3\xa9", 3, "ab", "ab\a\r"},
    {"", "ab\xc3\xa9" "c", 4, "ab\xc3\xa9", "ab\xc3\xa9\a\r"},
    {"H\xc3\xa9LLO", "{F1}{F1}", 10, "H\xc3\xa9", "H\xc3\xa9\r"},
    {"H\xc3\xa9LLO", "{F1}{F1}{Bs}{F3}", 10, "H\xc3\xa9LLO", nullptr},
    {"", "a\xa9\xa9{Bs}", 10, "a\xa9", nullptr},  // not UTF-8: byte by byte
};

struct LineRead {
    std::string line;
    std::string echo;
};

// On the simulated machine.
LineRead read_on_sim(const LineCase& c) {
    pc::machine_use(pc::sim_machine());
    pc::sim::reset();
    char buf[300];
    pc::sim::console_feed(std::string(c.before) + "\r");
    pc::console_read_line(buf, 80);
    pc::sim::console_output(1).clear();
    pc::sim::console_feed(sim_bytes(c.keys) + "\r");
    int n = pc::console_read_line(buf, c.max);
    return {std::string(buf, n > 0 ? static_cast<size_t>(n) : 0), pc::sim::console_output(1)};
}

// Standard input and output of this process on a pseudo-terminal for the
// life of the object; keys written to it and the echo read back.
class PtyConsole {
  public:
    PtyConsole() {
        winsize ws{};
        ws.ws_row = 25;
        ws.ws_col = 80;
        if (::openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) return;
        termios t;
        ::tcgetattr(slave_, &t);
        ::cfmakeraw(&t);  // the echo comes back byte for byte
        ::tcsetattr(slave_, TCSANOW, &t);
        saved_in_ = ::dup(0);
        saved_out_ = ::dup(1);
        ::fflush(stdout);
        ::dup2(slave_, 0);
        ::dup2(slave_, 1);
        ::fcntl(master_, F_SETFL, O_NONBLOCK);
    }
    ~PtyConsole() {
        if (saved_in_ >= 0) ::dup2(saved_in_, 0), ::close(saved_in_);
        if (saved_out_ >= 0) ::dup2(saved_out_, 1), ::close(saved_out_);
        if (slave_ >= 0) ::close(slave_);
        if (master_ >= 0) ::close(master_);
    }
    bool ok() const { return saved_out_ >= 0; }
    // Types the keys from another thread, a pause after a lone Escape so
    // that it is not taken for the start of a sequence.
    std::thread type(std::vector<std::string> keys) {
        int fd = master_;
        return std::thread([fd, keys] {
            for (const std::string& k : keys) {
                (void)!::write(fd, k.data(), k.size());
                if (k == "\x1b") std::this_thread::sleep_for(std::chrono::milliseconds(120));
            }
        });
    }
    // All that was written to the terminal, once nothing more comes.
    std::string output() {
        std::string out;
        char b[4096];
        pollfd p{master_, POLLIN, 0};
        while (::poll(&p, 1, 100) > 0) {
            ssize_t n = ::read(master_, b, sizeof b);
            if (n <= 0) break;
            out.append(b, static_cast<size_t>(n));
        }
        return out;
    }

  private:
    int master_ = -1, slave_ = -1, saved_in_ = -1, saved_out_ = -1;
};

LineRead read_on_host(const LineCase& c, Encoding e) {
    pc::machine_use(pc::host_machine());
    PtyConsole pty;
    if (!pty.ok()) {
        ADD_FAILURE() << "no pseudo-terminal";
        return {};
    }
    char buf[300];
    std::vector<std::string> keys = testsupport::xterm_bytes(std::string(c.before) + "\r", false);
    for (const std::string& k : testsupport::xterm_bytes(c.keys, e == Encoding::xterm_app))
        keys.push_back(k);
    keys.emplace_back("\r");
    std::thread typist = pty.type(keys);
    pc::console_read_line(buf, 80);
    int n = pc::console_read_line(buf, c.max);
    typist.join();
    std::string echo = pty.output();
    std::string first = std::string(c.before) + "\r";
    EXPECT_EQ(echo.substr(0, first.size()), first);
    return {std::string(buf, n > 0 ? static_cast<size_t>(n) : 0), echo.substr(first.size())};
}

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << "\"" << c.before << "\" then \"" << c.keys << "\"";
}

class LineInput : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineInput, EditsAlikeOnBothMachines) {
    const LineCase& c = GetParam();
    LineRead sim = read_on_sim(c);
    EXPECT_EQ(sim.line, c.line) << "keys " << c.keys;
    if (c.echo) {
        EXPECT_EQ(sim.echo, c.echo) << "keys " << c.keys;
    }
    for (Encoding e : {Encoding::xterm, Encoding::xterm_app}) {
        LineRead host = read_on_host(c, e);
        const char* mode = e == Encoding::xterm ? "normal" : "application";
        EXPECT_EQ(host.line, sim.line) << "keys " << c.keys << " in " << mode << " cursor mode";
        EXPECT_EQ(host.echo, sim.echo) << "keys " << c.keys << " in " << mode << " cursor mode";
    }
    pc::machine_use(pc::sim_machine());
}

INSTANTIATE_TEST_SUITE_P(Keys, LineInput, ::testing::ValuesIn(line_cases));

// A line from a file or pipe is taken as it stands, on either machine.
TEST(LineInputFromAFile, BytesAreKeptAsTheyStand) {
    const std::string bytes = "a\x1b[Db\x7f\r\nrest";
    pc::machine_use(pc::sim_machine());
    pc::sim::reset();
    char why[128];
    ASSERT_EQ(pc::sim::configure("console.stdin", "file", why, sizeof why), 0) << why;
    pc::sim::console_feed(bytes);
    char buf[300];
    int n = pc::console_read_line(buf, 80);
    EXPECT_EQ(std::string(buf, static_cast<size_t>(n)), "a\x1b[Db\x7f");
    EXPECT_EQ(pc::sim::console_output(1), "");
    n = pc::console_read_line(buf, 2);
    EXPECT_EQ(std::string(buf, static_cast<size_t>(n)), "re");
    EXPECT_EQ(pc::console_read_line(buf, 80), -1);

    pc::machine_use(pc::host_machine());
    int p[2];
    ASSERT_EQ(::pipe(p), 0);
    (void)!::write(p[1], bytes.data(), bytes.size());
    ::close(p[1]);
    int saved = ::dup(0);
    ::dup2(p[0], 0);
    ::close(p[0]);
    n = pc::console_read_line(buf, 80);
    std::string first(buf, n > 0 ? static_cast<size_t>(n) : 0);
    n = pc::console_read_line(buf, 2);
    std::string second(buf, n > 0 ? static_cast<size_t>(n) : 0);
    int end = pc::console_read_line(buf, 80);
    ::dup2(saved, 0);
    ::close(saved);
    pc::machine_use(pc::sim_machine());
    EXPECT_EQ(first, "a\x1b[Db\x7f");
    EXPECT_EQ(second, "re");
    EXPECT_EQ(end, -1);
}

}  // namespace
