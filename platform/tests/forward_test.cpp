// Wrappers built on the forwarding tables: every call reaches the machine
// beneath, and an operation a wrapper does itself receives that wrapper,
// however many wrappers stand over it.
#include "platform/forward.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/bios_disk.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dirs.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/ports.h"
#include "platform/printer.h"
#include "platform/process.h"
#include "platform/sim/screen_sim.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_machine.h"
#include "platform/spool.h"
#include "platform/video.h"

namespace {

// Every member of a table is an operation; none may be missing.
template <class Ops>
int missing(const Ops& ops) {
    using Op = void (*)();
    // The array below holds sizeof(Ops) / sizeof(Op) entries, rounded down; a table of any other
    // size would make memcpy write past its end.
    static_assert(sizeof(Ops) % sizeof(Op) == 0, "a table holds operations only");
    Op each[sizeof(Ops) / sizeof(Op)];
    // Copying the bytes lets tables whose operations have different signatures be walked as one
    // pointer type; the pointers are compared with null and not called.
    std::memcpy(each, &ops, sizeof ops);
    int n = 0;
    for (Op op : each) n += op == nullptr;
    return n;
}

// An operation added to a table's struct but not to its forwarding table is left null by aggregate
// initialization, and its area then counts 1 here instead of 0.
TEST(Forward, EveryOperationOfEveryAreaIsPassedOn) {
    EXPECT_EQ(missing(pc::console_forward), 0);
    EXPECT_EQ(missing(pc::clock_forward), 0);
    EXPECT_EQ(missing(pc::video_forward), 0);
    EXPECT_EQ(missing(pc::keyboard_forward), 0);
    EXPECT_EQ(missing(pc::ports_forward), 0);
    EXPECT_EQ(missing(pc::process_forward), 0);
    EXPECT_EQ(missing(pc::printer_forward), 0);
    EXPECT_EQ(missing(pc::files_forward), 0);
    EXPECT_EQ(missing(pc::dirs_forward), 0);
    EXPECT_EQ(missing(pc::drives_forward), 0);
    EXPECT_EQ(missing(pc::bios_disk_forward), 0);
    EXPECT_EQ(missing(pc::spool_forward), 0);
}

// The machine middle_key last received, or null while it has not run; SetUp clears it for each
// test.
const pc::Machine* key_caller = nullptr;
// Passes the parent, not m, to the parent's operation, so that each operation is called with the
// machine whose table it came from. The added 1 shows in the result that the key passed through
// here: 1E61h comes back as 1E62h.
int middle_key(const pc::Machine* m) {
    key_caller = m;
    return m->parent->keyboard->read(m->parent) + 1;
}

// Stacks top over middle over the simulated machine. Middle replaces the keyboard read alone, and
// top replaces nothing, so a key read enters at top, is handled in middle and ends at the
// simulator.
class Wrappers : public ::testing::Test {
  protected:
    void SetUp() override {
        pc::machine_use(pc::sim_machine());
        pc::sim::reset();
        pc::machine_wrap(&middle, pc::sim_machine(), "middle");
        // Starts from the full forwarding table so that the other keyboard operations still pass
        // through, then replaces read in this copy; the shared table stays as it was.
        middle_keyboard = pc::keyboard_forward;
        middle_keyboard.read = middle_key;
        middle.keyboard = &middle_keyboard;
        pc::machine_wrap(&top, &middle, "top");
        pc::machine_use(&top);
        key_caller = nullptr;
    }
    // The wrappers are members of the fixture and end with it, so the current machine must stop
    // pointing at top before they are destroyed.
    void TearDown() override { pc::machine_use(pc::sim_machine()); }
    pc::Machine middle{}, top{};
    pc::KeyboardOps middle_keyboard{};
};

TEST_F(Wrappers, AWrappersOwnOperationReceivesThatWrapper) {
    EXPECT_STREQ(top.name, "top");
    EXPECT_EQ(top.parent, &middle);
    EXPECT_EQ(pc::machine_base(&top), pc::sim_machine());
    EXPECT_EQ(pc::machine_base(&pc::machine()), pc::sim_machine());
    pc::sim::keyboard_feed(0x1E61);
    EXPECT_EQ(pc::bios_key_read(), 0x1E62);
    // The call entered through top, yet the operation must be given middle: with top as its
    // machine, m->parent would be middle itself, and middle_key would call itself again.
    EXPECT_EQ(key_caller, &middle);
}

TEST_F(Wrappers, EveryOtherCallReachesTheMachineBeneath) {
    int h = pc::file_create("C:\\NOTE.TXT");
    ASSERT_GE(h, 5);
    EXPECT_EQ(pc::file_write(h, "abc", 3), 3);
    EXPECT_EQ(pc::file_seek(h, 0, 0), 0);
    char buf[4] = {};
    EXPECT_EQ(pc::file_read(h, buf, 3), 3);
    EXPECT_EQ(std::string(buf), "abc");
    EXPECT_EQ(pc::file_length(h), 3);
    EXPECT_EQ(pc::file_close(h), 0);
    const pc::Machine* sim = pc::sim_machine();
    // Asks the simulator directly, past both wrappers, to show that the file written through them
    // is really there.
    int k = sim->files->open(sim, "C:\\NOTE.TXT", pc::open_read);
    ASSERT_GE(k, 5);
    EXPECT_EQ(sim->files->length(sim, k), 3);
    sim->files->close(sim, k);
    // An operation the machine beneath leaves out answers invalid function.
    ASSERT_EQ(sim->files->size_of, nullptr);
    EXPECT_EQ(pc::file_size_of("C:\\NOTE.TXT"), -pc::dos_err_function);
    pc::FindData dta{};
    pc::file_dta_set(&dta);
    ASSERT_EQ(pc::file_find_first("C:\\NOTE.TXT", 0), 0);
    EXPECT_STREQ(dta.name, "NOTE.TXT");
    uint32_t size = dta.size;  // packed: read out before comparing
    EXPECT_EQ(size, 3u);
    EXPECT_EQ(pc::drive_current(), sim->drives->current(sim));
    EXPECT_EQ(pc::console_write(pc::handle_stdout, "hi", 2), 2);
    EXPECT_EQ(pc::sim::console_output(pc::handle_stdout), "hi");
    // Nothing above read a key, so middle's own operation must not have run.
    EXPECT_EQ(key_caller, nullptr);
}

}  // namespace
