// The fault-injecting machine: calls counted per operation, the armed call
// failing with its error, short writes, changes between calls, and the
// TOOLKIT_FAULTS value.
#include "platform/faults.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dirs.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/screen_console.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_machine.h"
#include "platform/sim/vfs.h"

namespace {

using pc::faults::Fault;
using pc::faults::Op;
namespace faults = pc::faults;

// Puts the default fault shim over the simulated machine and starts each test with the same three
// files and no faults armed.
class Faults : public ::testing::Test {
  protected:
    void SetUp() override {
        pc::machine_use(faults::machine_over(pc::sim_machine()));
        pc::sim::reset();
        faults::clear();
        put("C:\\DATA\\A.TXT", "0123456789");
        put("C:\\DATA\\B.TXT", "bbbb");
        put("C:\\DATA\\C.TXT", "cc");
    }
    void TearDown() override {
        faults::clear();
        pc::machine_use(pc::sim_machine());
    }
    // Writes straight into the simulated file system, past the shim, so that setting up neither
    // counts as calls nor sets off a fault. The assertion leaves this function on failure, before
    // n is used.
    static void put(const char* path, const std::string& data) {
        pc::sim::vfs::Node* n = nullptr;
        ASSERT_EQ(pc::sim::vfs::create(path, pc::sim::vfs::attr_archive, &n), 0) << path;
        n->data = data;
    }
    // Also reads past the shim, so a test can look at a file in the middle of a run without
    // disturbing the counts.
    static std::string data(const char* path) {
        pc::sim::vfs::Node* n = pc::sim::vfs::lookup(path);
        return n ? n->data : "<none>";
    }
};

TEST_F(Faults, IsTheSimulatedMachineWithItsOwnFileAndSearchTables) {
    EXPECT_EQ(pc::machine_base(&pc::machine()), pc::sim_machine());
    const pc::Machine& m = pc::machine();
    const pc::Machine* sim = pc::sim_machine();
    EXPECT_EQ(m.parent, sim);
    // Files and searches are where faults are injected, so these two tables must be the shim's
    // own.
    EXPECT_NE(m.files, sim->files);
    EXPECT_NE(m.dirs, sim->dirs);
    // The areas and operations that faults do not reach answer as the
    // simulated machine's own.
    char own[80] = "", sim_own[80] = "";
    EXPECT_EQ(pc::own_exe_path(own, sizeof own), sim->files->own_exe_path(sim, sim_own, 80));
    EXPECT_STREQ(own, sim_own);
    // Set through the shim and read back from the simulated machine: both work on the same state,
    // and the shim keeps no copy.
    ASSERT_EQ(pc::file_set_attr("C:\\DATA\\B.TXT", pc::dos_attr_readonly), 0);
    EXPECT_EQ(sim->dirs->attr_get(sim, "C:\\DATA\\B.TXT"), pc::dos_attr_readonly);
    EXPECT_EQ(pc::file_get_attr("C:\\DATA\\B.TXT"), pc::dos_attr_readonly);
    ASSERT_EQ(pc::file_set_attr("C:\\DATA\\B.TXT", pc::dos_attr_archive), 0);
    pc::sim::clock_set(1991, 1, 5, 12);
    pc::DosDate date_seen{};
    pc::dos_date_get(&date_seen);
    EXPECT_EQ(date_seen.year * 10000 + date_seen.month * 100 + date_seen.day, 19910105);
    EXPECT_EQ(pc::drive_current(), sim->drives->current(sim));
    EXPECT_EQ(pc::console_device_info(pc::handle_stdout),
              sim->console->device_info(sim, pc::handle_stdout));
    // Without faults every operation answers as the simulated machine does.
    int h = pc::file_open("C:\\DATA\\A.TXT", pc::open_readwrite);
    // Handles 0 to 4 are the standard DOS devices, so a file that is opened gets 5 or more.
    ASSERT_GE(h, 5);
    char buf[16] = {};
    EXPECT_EQ(pc::file_read(h, buf, 4), 4);
    EXPECT_EQ(std::string(buf), "0123");
    // Origin 2 is the end of the file, so the write that follows appends and the length grows from
    // 10 to 11.
    EXPECT_EQ(pc::file_seek(h, 0, 2), 10);
    EXPECT_EQ(pc::file_write(h, "X", 1), 1);
    EXPECT_EQ(pc::file_length(h), 11);
    EXPECT_EQ(pc::handle_stamp_put(h, 0x1234, 0x5678), 0);
    uint16_t date = 0, time = 0;
    EXPECT_EQ(pc::handle_stamp_get(h, &date, &time), 0);
    EXPECT_EQ(date, 0x1234);
    EXPECT_EQ(pc::file_close(h), 0);
    EXPECT_EQ(data("C:\\DATA\\A.TXT"), "0123456789X");
    EXPECT_EQ(faults::fired(), 0);
    // The one file_open above is the whole count; the setup and the attribute calls added nothing
    // to it.
    EXPECT_EQ(faults::calls(Op::open), 1);
    EXPECT_EQ(faults::calls(Op::stamp_get), 1);
}

// Each operation, its nth call failing: the calls before it and after it
// answer as usual, the nth answers the error and changes nothing.
TEST_F(Faults, TheArmedCallOfEachOperationFailsAndNoOther) {
    struct Case {
        Op op;
        int error;
        std::function<long long()> call;  // one call of op on A.TXT, opened in h
    };
    // The calls in the table capture these by reference, so each round works on the handle it has
    // just opened, although the table is built once while h is still -1.
    int h = -1;
    pc::FindData dta{};
    pc::file_dta_set(&dta);
    char buf[4];
    uint16_t d, t;
    // The search rows reach different operations: a wildcard search opens and lists the directory,
    // a plain name is looked up, and find_next asks for an entry's details.
    const Case cases[] = {
        {Op::open, pc::dos_err_access_denied,
         [&] { return pc::file_open("C:\\DATA\\B.TXT", pc::open_read); }},
        {Op::create, pc::dos_err_write_protect,
         [&] { return pc::file_create("C:\\DATA\\NEW.TXT"); }},
        {Op::read, pc::dos_err_read_fault, [&] { return pc::file_read(h, buf, 1); }},
        {Op::write, 28 /* out of paper, any code passes */,
         [&] { return pc::file_write(h, "w", 1); }},
        {Op::seek, pc::dos_err_function, [&] { return pc::file_seek(h, 0, 1); }},
        {Op::length, pc::dos_err_invalid_handle, [&] { return pc::file_length(h); }},
        {Op::dir_open, pc::dos_err_path_not_found,
         [&] { return pc::file_find_first("C:\\DATA\\*.*", 0x3F); }},
        {Op::dir_list, pc::dos_err_read_fault,
         [&] { return pc::file_find_first("C:\\DATA\\*.TXT", 0x3F); }},
        {Op::dir_lookup, pc::dos_err_not_ready,
         [&] { return pc::file_find_first("C:\\DATA\\B.TXT", 0x3F); }},
        {Op::dir_info, pc::dos_err_not_ready, [&] { return pc::file_find_next(); }},
        {Op::stamp_get, pc::dos_err_invalid_handle, [&] { return pc::handle_stamp_get(h, &d, &t); }},
        {Op::stamp_set, pc::dos_err_access_denied, [&] { return pc::handle_stamp_put(h, 1, 1); }},
    };
    for (const Case& c : cases) {
        for (long nth = 1; nth <= 3; ++nth) {
            SCOPED_TRACE(std::string(faults::op_name(c.op)) + " call " + std::to_string(nth));
            // Clears the fault of the round before, which could otherwise hit the open and the
            // search below.
            faults::clear();
            h = pc::file_open("C:\\DATA\\A.TXT", pc::open_readwrite);
            ASSERT_GE(h, 5);
            // Leaves a search under way, which the dir_info case needs for its find_next calls.
            ASSERT_EQ(pc::file_find_first("C:\\DATA\\*.*", 0x3F), 0);
            // Sets the counts back to zero, so that the open and search just made are not taken
            // for the first calls of the operation under test.
            faults::clear();
            faults::arm({c.op, nth, c.error});
            // Four calls for an nth of at most 3, so at least one call always follows the failing
            // one.
            for (long k = 1; k <= 4; ++k) {
                std::string before = data("C:\\DATA\\A.TXT");
                long long r = c.call();
                if (k == nth) {
                    EXPECT_EQ(r, -c.error) << "call " << k;
                    EXPECT_EQ(data("C:\\DATA\\A.TXT"), before) << "call " << k;
                } else {
                    // Four find_next calls may run past the last entry, so "no more files" also
                    // counts as an ordinary answer there.
                    EXPECT_GE(r, c.op == Op::dir_info ? -pc::dos_err_no_more_files : 0)
                        << "call " << k;
                }
                // These two operations hand out a new handle with each success, which would pile
                // up over the rounds.
                if ((c.op == Op::open || c.op == Op::create) && r >= 5)
                    pc::file_close(static_cast<int>(r));
            }
            // The failing call is counted like the others: four calls made, one fault fired.
            EXPECT_EQ(faults::calls(c.op), 4);
            EXPECT_EQ(faults::fired(), 1);
            pc::file_close(h);
        }
    }
}

TEST_F(Faults, ARunOfFailingCallsAndAFailingCloseThatStillLetsTheHandleGo) {
    // times is how many calls in a row fail, starting with the second. With 2, calls 2 and 3 fail
    // and the fourth reads again; 0 means no end.
    struct Case {
        int times;
        const char* outcome;  // per call 1..5: F fails, ok otherwise
    } cases[] = {{1, "-F---"}, {2, "-FF--"}, {0, "-FFFF"}};
    for (const Case& c : cases) {
        faults::clear();
        faults::arm({Op::read, 2, pc::dos_err_read_fault, c.times});
        int h = pc::file_open("C:\\DATA\\A.TXT", pc::open_read);
        std::string got;
        for (int k = 0; k < 5; ++k) {
            char ch;
            got += pc::file_read(h, &ch, 1) == -pc::dos_err_read_fault ? 'F' : '-';
        }
        EXPECT_EQ(got, c.outcome) << "times " << c.times;
        pc::file_close(h);
    }
    faults::clear();
    faults::arm({Op::close, 1, pc::dos_err_not_ready});
    int h = pc::file_open("C:\\DATA\\A.TXT", pc::open_read);
    EXPECT_EQ(pc::file_close(h), -pc::dos_err_not_ready);
    // The handle is already invalid, which shows that the close before it released the handle in
    // spite of its error.
    EXPECT_EQ(pc::file_close(h), -pc::dos_err_invalid_handle);
}

TEST_F(Faults, AShortWriteStoresOnlyTheBytesItAnswers) {
    struct Case {
        long long keep, asked;
        long long answer;
        const char* after;
    } cases[] = {{3, 6, 3, "abc3456789"}, {0, 6, 0, "0123456789"}, {8, 6, 6, "abcdef6789"}};
    for (const Case& c : cases) {
        // The case before may have overwritten A.TXT, so the files and the fault record are made
        // afresh.
        SetUp();
        // The second write stores at most keep bytes. With keep 3 and 6 asked, "abc" replaces
        // "012" and the answer is 3. With keep 8 the 6 bytes fit, so the write is whole and no
        // fault counts as fired.
        faults::short_write(2, c.keep);
        int h = pc::file_open("C:\\DATA\\A.TXT", pc::open_readwrite);
        // A write of no bytes still counts as a call and leaves the file as it was, which makes
        // the next write the second.
        EXPECT_EQ(pc::file_write(h, "", 0), 0);  // call 1
        EXPECT_EQ(pc::file_write(h, "abcdef", c.asked), c.answer);
        pc::file_close(h);
        EXPECT_EQ(data("C:\\DATA\\A.TXT"), c.after) << "keep " << c.keep;
        EXPECT_EQ(faults::fired(), c.keep < c.asked ? 1 : 0);
    }
}

TEST_F(Faults, AFileShrinksAfterTheNthReadAndAnEntryVanishesFromASearch) {
    // After the second read the file is cut to 5 bytes. The two reads of 3 have moved the position
    // to 6, so the third read starts beyond the end and gets 0 bytes, not an error.
    faults::shrink_after_read(2, 5);
    int h = pc::file_open("C:\\DATA\\A.TXT", pc::open_read);
    char buf[16];
    EXPECT_EQ(pc::file_read(h, buf, 3), 3);
    EXPECT_EQ(pc::file_length(h), 10);
    EXPECT_EQ(pc::file_read(h, buf, 3), 3);
    EXPECT_EQ(pc::file_length(h), 5);
    EXPECT_EQ(pc::file_read(h, buf, 16), 0);  // the position is beyond the new end
    pc::file_close(h);
    EXPECT_EQ(data("C:\\DATA\\A.TXT"), "01234");

    faults::clear();
    pc::FindData dta{};
    pc::file_dta_set(&dta);
    // B.TXT goes once the directory has been listed, so the search holds a name whose file no
    // longer exists and has to step over it.
    faults::remove_after(Op::dir_list, 1, "C:\\DATA\\B.TXT");
    std::string seen;
    for (int r = pc::file_find_first("C:\\DATA\\*.TXT", 0); r == 0; r = pc::file_find_next())
        seen += std::string(dta.name) + " ";
    EXPECT_EQ(seen, "A.TXT C.TXT ");
    EXPECT_EQ(data("C:\\DATA\\B.TXT"), "<none>");
}

TEST_F(Faults, TheSettingArmsFaultsOrSaysWhatIsWrong) {
    char why[200];
    // An entry is an operation, the number of the call and what happens then: an error code, with
    // *times for a run, or short=, shrink= or remove=. Entries are parted by semicolons, and
    // blanks around them are ignored. Thus files.read=2:30*0 fails the second read and those after
    // it with error 30, a read fault.
    ASSERT_EQ(faults::configure("files.read=2:30*0; dirs.dir_info=4:21 ;files.write=1:short=1;"
                                "files.read=1:shrink=4;files.open=1:remove=C:\\DATA\\C.TXT",
                                why, sizeof why),
              0)
        << why;
    int h = pc::file_open("C:\\DATA\\A.TXT", pc::open_readwrite);
    EXPECT_EQ(data("C:\\DATA\\C.TXT"), "<none>");
    char buf[16];
    EXPECT_EQ(pc::file_read(h, buf, 2), 2);
    // The first read was served in full from the ten bytes; the cut to 4 came after it.
    EXPECT_EQ(pc::file_length(h), 4);
    EXPECT_EQ(pc::file_read(h, buf, 2), -pc::dos_err_read_fault);
    EXPECT_EQ(pc::file_read(h, buf, 2), -pc::dos_err_read_fault);
    // The failed reads did not move the position, which is still 2. One of the three bytes is
    // stored there, turning "0123" into "01x3".
    EXPECT_EQ(pc::file_write(h, "xyz", 3), 1);
    pc::file_close(h);
    EXPECT_EQ(data("C:\\DATA\\A.TXT"), "01x3");
    EXPECT_EQ(pc::file_find_first("C:\\DATA\\*.*", 0), 0);
    EXPECT_STREQ(pc::file_dta_get()->name, "A.TXT");
    // The fourth dir_info call falls within this find_next; its error 21 is the DOS code for a
    // drive that is not ready.
    EXPECT_EQ(pc::file_find_next(), -pc::dos_err_not_ready);
    EXPECT_EQ(pc::file_find_next(), 0);
    EXPECT_STREQ(pc::file_dta_get()->name, "B.TXT");  // the entry that failed, not passed over

    // Among these: a missing call or action, an unknown operation, call 0, error codes 0 and 300,
    // a negative run, short= on a read, shrink= on a write, and empty values. In the last one a
    // good entry is followed by a bad one.
    const char* bad[] = {
        "files.read",
        "files.read=3",
        "files.wrote=1:30",
        "files.read=0:30",
        "files.read=x:30",
        "files.read=1:0",
        "files.read=1:300",
        "files.read=1:30*-1",
        "files.read=1:short=3",
        "files.write=1:shrink=2",
        "files.write=1:short=",
        "dirs.dir_info=1:remove=",
        "files.read=1:30;bogus",
    };
    for (const char* v : bad) {
        // Emptied each time, so that a message left by the value before cannot pass for this
        // one's.
        why[0] = 0;
        EXPECT_EQ(faults::configure(v, why, sizeof why), -1) << v;
        EXPECT_STRNE(why, "") << v;
        // A refused value leaves nothing armed.
        int k = pc::file_open("C:\\DATA\\A.TXT", pc::open_read);
        EXPECT_GE(k, 5) << v;
        // The last value matters most here: its first entry is valid and names the first read, so
        // a read that succeeds shows the value was refused as a whole.
        EXPECT_EQ(pc::file_read(k, buf, 1), 1) << v;
        pc::file_close(k);
    }
    EXPECT_EQ(faults::configure("", why, sizeof why), 0);
    EXPECT_EQ(faults::fired(), 0);
}

// A full-screen program under faults puts the console-to-screen shim over
// the fault shim: every file and search call still reaches the fault shim
// once, and the screen shim's console still reaches the machine beneath.
TEST_F(Faults, UnderTheScreenShimEachCallIsCountedOnce) {
    char why[160] = "";
    ASSERT_EQ(pc::console_to_screen(why, sizeof why), 0) << why;
    // Kept because the machine in use changes again at the end; its parent must then be the one in
    // use.
    const pc::Machine* screen = &pc::machine();
    EXPECT_STREQ(screen->name, "screen");
    ASSERT_NE(screen->parent, nullptr);
    EXPECT_STREQ(screen->parent->name, "faults");
    // Armed on the default shim, which now lies beneath the screen shim, so the fault has to show
    // through it.
    faults::arm({Op::read, 2, pc::dos_err_read_fault});
    int h = pc::file_open("C:\\DATA\\A.TXT", pc::open_read);
    ASSERT_GE(h, 5);
    char buf[4];
    EXPECT_EQ(pc::file_read(h, buf, 1), 1);
    EXPECT_EQ(pc::file_read(h, buf, 1), -pc::dos_err_read_fault);
    EXPECT_EQ(pc::file_read(h, buf, 1), 1);
    pc::file_close(h);
    pc::FindData dta{};
    pc::file_dta_set(&dta);
    std::string seen;
    for (int r = pc::file_find_first("C:\\DATA\\*.TXT", 0); r == 0; r = pc::file_find_next())
        seen += std::string(dta.name) + " ";
    EXPECT_EQ(seen, "A.TXT B.TXT C.TXT ");
    EXPECT_EQ(faults::calls(Op::open), 1);
    EXPECT_EQ(faults::calls(Op::read), 3);
    EXPECT_EQ(faults::calls(Op::close), 1);
    EXPECT_EQ(faults::calls(Op::dir_open), 1);
    EXPECT_EQ(faults::calls(Op::dir_list), 1);
    // One for each of the three files: the find_next that ends the search asks for no details.
    EXPECT_EQ(faults::calls(Op::dir_info), 3);
    EXPECT_EQ(faults::fired(), 1);
    pc::console_from_screen();
    EXPECT_EQ(&pc::machine(), screen->parent);
}

TEST_F(Faults, OperationNamesGoBothWays) {
    // Goes through the enumeration by value, so each operation needs a name that leads back to
    // itself and not to another.
    for (int i = 0; i < faults::op_count; ++i) {
        Op op;
        ASSERT_TRUE(faults::op_from_name(faults::op_name(static_cast<Op>(i)), &op));
        EXPECT_EQ(static_cast<int>(op), i);
    }
    Op op;
    // The machine has such an operation, but faults do not reach it, so its name is refused like
    // an unknown one.
    EXPECT_FALSE(faults::op_from_name("files.own_exe_path", &op));
    EXPECT_FALSE(faults::op_from_name("", &op));
}

}  // namespace

namespace {

// Shims are values: two side by side over one machine and one stacked over
// another each count and fail from their own record, with no reset between.
TEST_F(Faults, ShimsSideBySideAndStackedEachKeepTheirOwnCountsAndFaults) {
    // upper is built on lower's machine, so lower must exist first and last longer; locals are
    // destroyed in reverse order, which sees to that.
    faults::Shim lower(pc::sim_machine());
    faults::Shim beside(pc::sim_machine());
    faults::Shim upper(lower.machine());
    EXPECT_EQ(upper.machine()->parent, lower.machine());
    EXPECT_EQ(pc::machine_base(upper.machine()), pc::sim_machine());
    // The faults are set on different calls, so each error shows which shim it came from.
    lower.arm({Op::read, 2, pc::dos_err_read_fault});
    upper.arm({Op::read, 3, pc::dos_err_invalid_handle});

    pc::machine_use(upper.machine());
    int h = pc::file_open("C:\\DATA\\A.TXT", pc::open_read);
    ASSERT_GE(h, 0);
    char buf[4];
    EXPECT_EQ(pc::file_read(h, buf, 2), 2);                        // upper 1, lower 1
    EXPECT_EQ(pc::file_read(h, buf, 2), -pc::dos_err_read_fault);  // upper 2, lower 2: lower's
    EXPECT_EQ(pc::file_read(h, buf, 2), -pc::dos_err_invalid_handle);     // upper 3: never reaches lower
    EXPECT_EQ(pc::file_read(h, buf, 2), 2);                        // upper 4, lower 3
    // The call that upper failed itself was not passed down, which is why lower counts one read
    // fewer.
    EXPECT_EQ(upper.calls(Op::read), 4);
    EXPECT_EQ(lower.calls(Op::read), 3);
    EXPECT_EQ(upper.fired(), 1);
    EXPECT_EQ(lower.fired(), 1);
    EXPECT_EQ(pc::file_close(h), 0);

    // The shim beside them has seen nothing, and answers by its own faults.
    EXPECT_EQ(beside.calls(Op::read), 0);
    // Its first open fails although lower has already let one through, because beside counts from
    // its own start.
    beside.arm({Op::open, 1, pc::dos_err_access_denied});
    pc::machine_use(beside.machine());
    EXPECT_EQ(pc::file_open("C:\\DATA\\A.TXT", pc::open_read), -pc::dos_err_access_denied);
    pc::machine_use(upper.machine());
    h = pc::file_open("C:\\DATA\\A.TXT", pc::open_read);
    EXPECT_GE(h, 0);
    EXPECT_EQ(pc::file_close(h), 0);
    // Two opens went through both stacked shims, one before and one after the visit to beside,
    // whose own open they did not see.
    EXPECT_EQ(upper.calls(Op::open), 2);
    EXPECT_EQ(lower.calls(Op::open), 2);
    EXPECT_EQ(beside.calls(Op::open), 1);
    EXPECT_EQ(faults::calls(Op::open), 0);  // the default shim saw none of it
}

}  // namespace
