// The converter's recording run on a simulated machine whose file calls
// fail: the settings block is searched at start and written back at exit,
// and the closing note says the keys were saved only when the program file
// holds them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/faults.h"
#include "platform/files.h"
#include "platform/sim/screen_sim.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_machine.h"
#include "platform/sim/vfs.h"
#include "quenvar/app/app_state.h"
#include "quenvar/app/converter.h"
#include "quenvar/app/settings_block.h"
#include "toolkit/screen/keys.h"

namespace quenvar {
namespace {

using pc::faults::Op;
namespace faults = pc::faults;
namespace vfs = pc::sim::vfs;

constexpr const char* exe = "C:\\PROGRAM.EXE";
constexpr long block_at = 4096;  // one search block into the file, as the build places it

class QuenvarFaults : public ::testing::Test {
  protected:
    void SetUp() override {
        saved = settings_block;
        pc::machine_use(faults::machine_over(pc::sim_machine()));
    }
    void TearDown() override {
        faults::clear();
        settings_block = saved;
        converter_state.screen.keys.key_recording = 0;
        converter_state.screen.keys.key_interactive = 0;
        pc::machine_use(pc::sim_machine());
    }
    // A fresh machine with the program file holding the block as it is
    // now; its bytes.
    std::string plant() {
        faults::clear();
        pc::sim::reset();
        pc::sim::clock_set(1991, 1, 1, 12);
        settings_block = saved;
        std::string file(block_at, 'x');
        file.append(reinterpret_cast<const char*>(&settings_block), sizeof settings_block);
        file.append(1000, 'y');
        vfs::Node* n = nullptr;
        EXPECT_EQ(vfs::create(exe, vfs::attr_archive, &n), 0);
        n->data = file;
        return file;
    }
    // A recording of Enter and Escape; the exit windows take two more keys.
    int record() {
        pc::sim::keyboard_feed_keys("<Enter> <Esc>ab");
        char name[] = "quenvar", word[] = "quillpen";
        char* argv[] = {name, word, nullptr};
        return converter_run(2, argv);
    }
    static std::string file() {
        const vfs::Node* n = vfs::lookup(exe);
        return n ? n->data : "<none>";
    }
    SettingsBlock saved;
};

TEST_F(QuenvarFaults, TheKeysAreSaidSavedOnlyWhenTheProgramFileHoldsThem) {
    const std::string old_file = plant();
    ASSERT_EQ(record(), 0);
    ASSERT_EQ(converter_state.block_offset, block_at);
    ASSERT_EQ(pc::sim::screen_row(1).substr(0, 17), "Keystrokes saved.");
    std::string new_file = old_file;
    new_file.replace(block_at, sizeof settings_block,
                     reinterpret_cast<const char*>(&settings_block), sizeof settings_block);
    ASSERT_NE(new_file, old_file);
    const std::string not_saved = "Keystrokes not saved: the program file cannot be written.";

    struct Case {
        Op op;
        int error;  // 0: a write cut short inside the first recorded key
    } cases[] = {
        {Op::open, pc::dos_err_access_denied},
        {Op::open, pc::dos_err_too_many_open},
        {Op::read, pc::dos_err_read_fault},
        {Op::seek, pc::dos_err_function},
        {Op::write, pc::dos_err_write_protect},
        {Op::close, pc::dos_err_not_ready},
        {Op::write, 0},
    };
    for (const Case& c : cases) {
        int met = 0;
        for (long nth = 1; nth <= 20; ++nth) {
            std::string how = std::string(faults::op_name(c.op)) + " call " + std::to_string(nth) +
                              (c.error ? " error " + std::to_string(c.error) : " cut short");
            plant();
            if (c.error)
                faults::arm({c.op, nth, c.error});
            else
                faults::short_write(nth, 15);
            EXPECT_EQ(record(), 0) << how;
            bool reached = faults::calls(c.op) >= nth;
            std::string now = file();
            std::string note = pc::sim::screen_row(1);
            ASSERT_EQ(now.size(), old_file.size()) << how;
            // Nothing but the block ever changes.
            EXPECT_EQ(now.substr(0, block_at), old_file.substr(0, block_at)) << how;
            EXPECT_EQ(now.substr(block_at + sizeof settings_block),
                      old_file.substr(block_at + sizeof settings_block))
                << how;
            if (converter_state.block_offset != block_at) {
                // The search failed: nothing is written and nothing is said.
                EXPECT_EQ(converter_state.block_offset, -1) << how;
                EXPECT_EQ(now, old_file) << how;
                EXPECT_EQ(note, std::string(80, ' ')) << how;
            } else if (note.rfind("Keystrokes saved.", 0) == 0) {
                EXPECT_EQ(now, new_file) << how;
            } else {
                EXPECT_EQ(note.substr(0, not_saved.size()), not_saved) << how;
                // A failed call before the write leaves the old block whole.
                if (c.error) {
                    EXPECT_TRUE(now == old_file || now == new_file) << how;
                } else {
                    EXPECT_NE(now, new_file) << how;
                }
            }
            if (!reached) break;
            ++met;
        }
        EXPECT_GT(met, 0) << faults::op_name(c.op);
    }
}

}  // namespace
}  // namespace quenvar
