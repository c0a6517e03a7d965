// Simulated machines as instances: two side by side in one process, each
// answering from its own record, with no reset between them; fault shims
// stacked over one of them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/bios_disk.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dirs.h"
#include "platform/drives.h"
#include "platform/faults.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/screen_console.h"
#include "platform/process.h"
#include "platform/sim/screen_sim.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_machine.h"
#include "platform/spool.h"
#include "platform/video.h"

namespace {

struct TwoMachines : ::testing::Test {
    void SetUp() override {
        pc::machine_use(pc::sim_machine());
        pc::sim::reset();
        a = pc::sim_machine_new();
        b = pc::sim_machine_new();
    }
    void TearDown() override {
        pc::machine_use(pc::sim_machine());
        pc::sim_machine_delete(a);
        pc::sim_machine_delete(b);
    }
    static void set(const pc::Machine* m, const char* key, const char* value) {
        char why[256] = "";
        ASSERT_EQ(pc::sim::configure(m, key, value, why, sizeof why), 0) << key << ": " << why;
    }
    static long date_of(const pc::Machine* m) {
        pc::DosDate d;
        m->clock->date_get(m, &d);
        return d.year * 10000L + d.month * 100 + d.day;
    }
    const pc::Machine* a = nullptr;
    const pc::Machine* b = nullptr;
};

TEST_F(TwoMachines, EachAnswersFromItsOwnClockKeysConsoleScreenPrinterAndEnvironment) {
    EXPECT_NE(a, b);
    EXPECT_NE(a, pc::sim_machine());
    set(a, "clock.date", "1991-12-25");
    set(b, "clock.date", "2012-12-21");
    set(a, "keyboard.keys", "a");
    set(b, "keyboard.keys", "<Esc>");
    set(a, "process.env.PLACE", "first");
    set(b, "video.mono", "1");
    EXPECT_EQ(date_of(a), 19911225);
    EXPECT_EQ(date_of(b), 20121221);

    // A pause moves only the clock of the machine that pauses.
    long long a_before = a->clock->ms_now(a), b_before = b->clock->ms_now(b);
    a->clock->pause_ms(a, 86400000);
    EXPECT_EQ(date_of(a), 19911226);
    EXPECT_EQ(b->clock->ms_now(b), b_before);
    EXPECT_EQ(a->clock->ms_now(a) - a_before, 86400000);

    EXPECT_EQ(b->keyboard->read(b), 0x011B);
    EXPECT_EQ(a->keyboard->read(a), 0x1E61);
    EXPECT_EQ(a->keyboard->peek(a), -1);

    a->console->write(a, pc::handle_stdout, "to a", 4);
    b->console->write(b, pc::handle_stdout, "to b", 4);
    EXPECT_EQ(pc::sim::console_output(a, 1), "to a");
    EXPECT_EQ(pc::sim::console_output(b, 1), "to b");
    EXPECT_EQ(pc::sim::console_output(1), "");  // the first machine saw neither

    int mode, columns, page;
    a->video->get_mode(a, &mode, &columns, &page);
    EXPECT_EQ(mode, 3);
    b->video->get_mode(b, &mode, &columns, &page);
    EXPECT_EQ(mode, 7);
    a->video->teletype(a, 0, 'A');
    EXPECT_EQ(pc::sim::screen_text(a, -1).substr(0, 2), "A ");
    EXPECT_EQ(pc::sim::screen_text(b, -1).substr(0, 2), "  ");

    EXPECT_STREQ(a->process->env_get(a, "PLACE"), "first");
    EXPECT_EQ(b->process->env_get(b, "PLACE"), nullptr);
    EXPECT_EQ(a->printer->write(a, "x", 1), 1);
    set(b, "printer.online", "0");
    EXPECT_EQ(b->printer->write(b, "x", 1), -pc::dos_err_not_ready);

    set(b, "spool.resident", "yes");
    EXPECT_EQ(b->spool->install_check(b), pc::spool_installed);
    EXPECT_NE(a->spool->install_check(a), pc::spool_installed);

    // Powering one on again leaves the other as it was.
    pc::sim::reset(a);
    EXPECT_EQ(date_of(a), 19911225);
    EXPECT_EQ(pc::sim::console_output(a, 1), "");
    EXPECT_EQ(pc::sim::console_output(b, 1), "to b");
    EXPECT_EQ(date_of(b), 20121221);
}

// The DOS behaviour above them keeps a record for each: the line template
// of one is not the other's.
TEST_F(TwoMachines, LineInputKeepsATemplateForEachMachine) {
    set(a, "console.keys", "first\\r\\x00\\x3d\\r");  // a line, then F3 copies it
    set(b, "console.keys", "\\x00\\x3d\\r");          // F3 with no line typed before
    char line[64];
    pc::machine_use(a);
    ASSERT_EQ(pc::console_read_line(line, sizeof line), 5);
    pc::machine_use(b);
    EXPECT_EQ(pc::console_read_line(line, sizeof line), 0);
    pc::machine_use(a);
    ASSERT_EQ(pc::console_read_line(line, sizeof line), 5);
    EXPECT_EQ(std::string(line, 5), "first");
}

// Two fault shims stacked over the second machine count its calls, and the
// first machine beneath neither answers as it is.
TEST_F(TwoMachines, FaultShimsStackOverAnInstance) {
    pc::faults::Shim lower(a);
    pc::faults::Shim upper(lower.machine());
    lower.arm({pc::faults::Op::open, 1, pc::dos_err_access_denied});
    pc::machine_use(upper.machine());
    EXPECT_EQ(pc::file_open("C:\\NONE.TXT", pc::open_read), -pc::dos_err_access_denied);
    EXPECT_EQ(upper.calls(pc::faults::Op::open), 1);
    EXPECT_EQ(lower.calls(pc::faults::Op::open), 1);
    // The clock beneath the shims is the instance's.
    set(a, "clock.date", "2000-01-01");
    pc::DosDate d;
    pc::dos_date_get(&d);
    EXPECT_EQ(d.year, 2000);
    pc::machine_use(pc::sim_machine());
    pc::dos_date_get(&d);
    EXPECT_EQ(d.year, 1991);
}

// A screen shim over each machine writes to that machine's screen, and one
// over a fault shim reaches the files through it.
TEST_F(TwoMachines, ScreenShimsOverEachMachineAndOverAFaultShim) {
    pc::faults::Shim faults(b);
    pc::ScreenShim over_a(a), over_faults(faults.machine());
    pc::machine_use(over_a.machine());
    pc::console_puts("on a\n");
    pc::machine_use(over_faults.machine());
    pc::console_puts("on b");
    EXPECT_EQ(pc::sim::screen_text(a, -1).substr(0, 5), "on a ");
    EXPECT_EQ(pc::sim::screen_text(b, -1).substr(0, 5), "on b ");
    EXPECT_EQ(pc::sim::console_output(a, 1), "");  // on the screen, not the console
    set(b, "keyboard.keys", "<F1>");
    EXPECT_EQ(pc::console_key_no_echo(), 0);  // an extended key: 0, then its scan code
    pc::machine_use(over_a.machine());
    EXPECT_EQ(pc::console_key_ready(), 0);  // the pending half is the other shim's
    pc::machine_use(over_faults.machine());
    EXPECT_EQ(pc::console_key_no_echo(), 0x3B);
    faults.arm({pc::faults::Op::create, 1, pc::dos_err_access_denied});
    EXPECT_EQ(pc::file_create("C:\\NEW.TXT"), -pc::dos_err_access_denied);
    EXPECT_EQ(faults.calls(pc::faults::Op::create), 1);
}

// Each machine's searches are its own, in its own directories, over the
// same entries on each machine's disks.
TEST_F(TwoMachines, SearchesOfTwoMachinesAtOnceKeepTheirOwnDirectories) {
    for (const pc::Machine* m : {a, b})
        for (const char* key : {"file.C:\\DATA\\ONE.TXT", "file.C:\\DATA\\TWO.TXT",
                                "file.C:\\TOP.TXT"})
            set(m, key, "attrs=A");
    pc::FindData in_a{}, in_b{};
    pc::machine_use(a);
    pc::file_dta_set(&in_a);
    pc::machine_use(b);
    pc::file_dta_set(&in_b);
    ASSERT_EQ(pc::file_find_first(a, "C:\\DATA\\*.TXT", 0), 0);
    EXPECT_STREQ(in_a.name, "ONE.TXT");
    ASSERT_EQ(pc::file_find_first(b, "C:\\*.TXT", 0), 0);  // the same search slot, on b
    EXPECT_STREQ(in_b.name, "TOP.TXT");
    ASSERT_EQ(pc::file_find_next(a), 0);
    EXPECT_STREQ(in_a.name, "TWO.TXT");
    EXPECT_EQ(pc::file_find_next(b), -pc::dos_err_no_more_files);
}

// Each machine has disks of its own: its files, its open handles, its
// current drive and directories, its diskette units and BIOS sectors; a
// change on one is not seen on the other or on the first machine.
TEST_F(TwoMachines, EachHasDisksOfItsOwn) {
    set(a, "file.C:\\ONLYA.TXT", "data=from\\x20a");
    set(a, "file.C:\\BOTH.TXT", "data=old");
    set(b, "file.C:\\BOTH.TXT", "data=old");
    EXPECT_EQ(b->files->open(b, "C:\\ONLYA.TXT", pc::open_read), -pc::dos_err_file_not_found);
    EXPECT_EQ(pc::sim_machine()->files->open(pc::sim_machine(), "C:\\ONLYA.TXT", pc::open_read),
              -pc::dos_err_file_not_found);
    int h = a->files->open(a, "C:\\ONLYA.TXT", pc::open_read);
    ASSERT_GE(h, 0);
    char buf[16] = {};
    EXPECT_EQ(a->files->read(a, h, buf, sizeof buf), 6);
    EXPECT_STREQ(buf, "from a");
    // The handle is a's alone: on b it names nothing, and b's first handle
    // is the number a's took.
    EXPECT_EQ(b->files->length(b, h), -pc::dos_err_invalid_handle);
    int hb = b->files->open(b, "C:\\BOTH.TXT", pc::open_read);
    EXPECT_EQ(hb, h);
    EXPECT_EQ(a->files->length(a, h), 6);
    EXPECT_EQ(b->files->length(b, hb), 3);
    EXPECT_EQ(b->files->close(b, hb), 0);
    EXPECT_EQ(a->files->length(a, h), 6);  // closing b's handle left a's open
    EXPECT_EQ(a->files->close(a, h), 0);

    // A write on a is not seen on b.
    int w = a->files->create(a, "C:\\BOTH.TXT");
    ASSERT_GE(w, 0);
    EXPECT_EQ(a->files->write(a, w, "new text", 8), 8);
    EXPECT_EQ(a->files->close(a, w), 0);
    int r = b->files->open(b, "C:\\BOTH.TXT", pc::open_read);
    ASSERT_GE(r, 0);
    EXPECT_EQ(b->files->read(b, r, buf, sizeof buf), 3);
    EXPECT_EQ(std::string(buf, 3), "old");
    b->files->close(b, r);
    EXPECT_EQ(a->files->remove(a, "C:\\ONLYA.TXT"), 0);
    EXPECT_EQ(b->files->remove(b, "C:\\ONLYA.TXT"), -pc::dos_err_file_not_found);

    // Current directories and drives, and a relative path on each.
    set(a, "dir.C:\\DOS", "");
    set(a, "drive.current", "C:\\DOS");
    set(b, "drive.dir", "C:\\WORK");
    set(b, "drive.D", "present");
    EXPECT_EQ(b->drives->chdir(b, "C:\\WORK"), 0);
    EXPECT_EQ(b->drives->chdir(b, "C:\\DOS"), -pc::dos_err_path_not_found);
    b->drives->select(b, 3);
    char cwd[64];
    ASSERT_EQ(a->drives->getcwd(a, 3, cwd), 0);
    EXPECT_STREQ(cwd, "DOS");
    ASSERT_EQ(b->drives->getcwd(b, 3, cwd), 0);
    EXPECT_STREQ(cwd, "WORK");
    ASSERT_EQ(pc::sim_machine()->drives->getcwd(pc::sim_machine(), 3, cwd), 0);
    EXPECT_STREQ(cwd, "");
    EXPECT_EQ(a->drives->current(a), 2);
    EXPECT_EQ(b->drives->current(b), 3);
    EXPECT_EQ(a->drives->getcwd(a, 4, cwd), -pc::dos_err_invalid_drive);  // no D: on a
    int rel = a->files->create(a, "REL.TXT");
    ASSERT_GE(rel, 0);
    a->files->close(a, rel);
    EXPECT_GE(a->dirs->attr_get(a, "C:\\DOS\\REL.TXT"), 0);
    EXPECT_EQ(b->dirs->attr_get(b, "C:\\WORK\\REL.TXT"), -pc::dos_err_file_not_found);
    EXPECT_EQ(b->dirs->attr_get(b, "C:\\DOS\\REL.TXT"), -pc::dos_err_path_not_found);

    // Diskette units: two on a, none on b.
    set(a, "bios.floppy.units", "2");
    set(b, "bios.floppy.units", "0");
    EXPECT_EQ(a->bios_disk->equipment(a) & 0xC1,
              pc::equip_diskettes | 1 << pc::equip_diskette_count_shift);
    EXPECT_EQ(b->bios_disk->equipment(b) & pc::equip_diskettes, 0);
    EXPECT_EQ(a->drives->removable(a, 2), 0);  // B: a diskette of a's
    EXPECT_EQ(b->drives->removable(b, 2), -pc::dos_err_invalid_drive);
    set(a, "drive.dos_version", "3.30");
    EXPECT_EQ(a->drives->version(a), 3 | 30 << 8);
    EXPECT_EQ(b->drives->version(b), 5);

    // A sector written to a's hard disk reads back on a, and as zeros on b.
    char sector[pc::bios_sector_bytes];
    std::memset(sector, 'S', sizeof sector);
    pc::BiosDiskRegs put{3, 1, 0, 1, 0, 0x80, 0, false};
    a->bios_disk->int13(a, &put, sector);
    ASSERT_FALSE(put.carry);
    char back[pc::bios_sector_bytes];
    pc::BiosDiskRegs get{2, 1, 0, 1, 0, 0x80, 0, false};
    b->bios_disk->int13(b, &get, back);
    ASSERT_FALSE(get.carry);
    EXPECT_EQ(back[0], 0);
    get = {2, 1, 0, 1, 0, 0x80, 0, false};
    a->bios_disk->int13(a, &get, back);
    ASSERT_FALSE(get.carry);
    EXPECT_EQ(back[0], 'S');

    // Powering a on again gives back its own disks alone.
    pc::sim::reset(a);
    EXPECT_EQ(a->drives->current(a), 2);
    EXPECT_EQ(b->drives->current(b), 3);
    EXPECT_EQ(a->files->open(a, "C:\\BOTH.TXT", pc::open_read), -pc::dos_err_file_not_found);
    EXPECT_EQ(b->bios_disk->equipment(b) & pc::equip_diskettes, 0);
}

}  // namespace
