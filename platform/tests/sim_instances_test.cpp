// Simulated machines as instances: two side by side in one process, each
// answering from its own record, with no reset between them; fault shims
// stacked over one of them.
#include <gtest/gtest.h>

#include <string>

#include "platform/clock.h"
#include "platform/dirs.h"
#include "platform/console.h"
#include "platform/faults.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/screen_console.h"
#include "platform/process.h"
#include "platform/sim/screen_sim.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_machine.h"
#include "platform/sim/vfs.h"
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

// Each machine's searches are its own, in its own directories, though the
// disks they search are still shared.
TEST_F(TwoMachines, SearchesOfTwoMachinesAtOnceKeepTheirOwnDirectories) {
    pc::sim::vfs::Node* n = nullptr;
    for (const char* path : {"C:\\DATA\\ONE.TXT", "C:\\DATA\\TWO.TXT", "C:\\TOP.TXT"})
        ASSERT_EQ(pc::sim::vfs::create(path, pc::sim::vfs::attr_archive, &n), 0) << path;
    pc::FindData in_a{}, in_b{};
    pc::machine_use(a);
    pc::dos_dta_set(&in_a);
    pc::machine_use(b);
    pc::dos_dta_set(&in_b);
    ASSERT_EQ(pc::search_first(a, "C:\\DATA\\*.TXT", 0), 0);
    EXPECT_STREQ(in_a.name, "ONE.TXT");
    ASSERT_EQ(pc::search_first(b, "C:\\*.TXT", 0), 0);  // the same search slot, on b
    EXPECT_STREQ(in_b.name, "TOP.TXT");
    ASSERT_EQ(pc::search_next(a), 0);
    EXPECT_STREQ(in_a.name, "TWO.TXT");
    EXPECT_EQ(pc::search_next(b), -pc::dos_err_no_more_files);
}

}  // namespace
