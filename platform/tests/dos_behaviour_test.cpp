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

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/dirs.h"
#include "platform/dirs_stamp.h"
#include "platform/files.h"
#include "platform/host/drive_map.h"
#include "platform/host/short_names.h"
#include "platform/sim/sim.h"
#include "platform/sim/vfs.h"
#include "tests/support/run.h"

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
        std::string full = "D:\\" + (slash == std::string::npos ? "" : path.substr(0, slash + 1)) + name;
        pc::sim::vfs::Node* n = nullptr;
        EXPECT_EQ(pc::sim::vfs::create(full.c_str(), pc::dos_attr_archive | attr, &n), 0) << full;
        if (n) n->data = data;
        return name;
    }
    void dir(const std::string& path) override {
        pc::sim::vfs::Node* n = nullptr;
        EXPECT_EQ(pc::sim::vfs::create(("D:\\" + path).c_str(), pc::dos_attr_directory, &n), 0);
    }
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
        int first = 0;  // find_first's answer
        std::map<std::string, int> entries;  // name -> attribute byte
    };
    static Found search(const std::string& path, int attr) {
        Found f;
        pc::FindData dta{};
        pc::dos_dta_set(&dta);
        f.first = pc::dos_find_first(path.c_str(), attr);
        for (int r = f.first; r == 0; r = pc::dos_find_next()) f.entries[dta.name] = dta.attr;
        EXPECT_EQ(pc::dos_find_next(), -pc::dos_err_no_more_files) << "after the end of " << path;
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
        {"D:\\*.*", 0x3F, 0, {{"A.TXT", a}, {"B.DAT", a}, {"READ.ME", a | r}, {H, a | h}, {"SUB", d}}},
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
    pc::dos_dta_set(&one);
    ASSERT_EQ(pc::dos_find_first("D:\\B.DAT", 0), 0);
    EXPECT_EQ(uint32_t{one.size}, 6u);
    pc::dos_dta_set(&two);
    ASSERT_EQ(pc::dos_find_first("D:\\*.*", 0), 0);
    // Each area goes on with its own search.
    pc::dos_dta_set(&one);
    EXPECT_EQ(pc::dos_find_next(), -pc::dos_err_no_more_files);
    pc::dos_dta_set(&two);
    EXPECT_EQ(pc::dos_find_next(), 0);
    // Eight newer searches overtake a search; its area then ends at once.
    pc::FindData old{};
    pc::dos_dta_set(&old);
    ASSERT_EQ(pc::dos_find_first("D:\\*.*", 0), 0);
    pc::FindData scratch{};
    pc::dos_dta_set(&scratch);
    for (int i = 0; i < pc::search_slots; ++i) ASSERT_EQ(pc::dos_find_first("D:\\*.*", 0), 0);
    pc::dos_dta_set(&old);
    EXPECT_EQ(pc::dos_find_next(), -pc::dos_err_no_more_files);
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
            EXPECT_EQ(pc::dos_stamp_set(h, date, time), 0);
        }
        uint16_t hd = 0, ht = 0;
        EXPECT_EQ(pc::dos_stamp_get(h, &hd, &ht), 0);
        pc::FindData dta{};
        pc::dos_dta_set(&dta);
        ASSERT_EQ(pc::dos_find_first("D:\\A.TXT", 0), 0);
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

std::string machine_name(const ::testing::TestParamInfo<const char*>& p) {
    return p.param;
}
INSTANTIATE_TEST_SUITE_P(BothMachines, DosBehaviour, ::testing::Values("host", "sim"),
                         machine_name);

}  // namespace
