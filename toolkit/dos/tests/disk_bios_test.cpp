// BIOS disk and machine services on simulated machines.
#include "toolkit/dos/disk_bios.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "platform/bios_disk.h"
#include "platform/host/host_machine.h"
#include "platform/ports.h"
#include "platform/sim/disk_sim.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_machine.h"
#include "toolkit/dos/older/drives.h"

namespace sd = pc::sim::disks;

namespace {

// The machine in use and the simulator's state are global, so both are set afresh before each
// test; the list of BIOS calls starts empty too.
class Bios : public ::testing::Test {
  protected:
    void SetUp() override {
        pc::machine_use(pc::sim_machine());
        pc::sim::reset();
    }
};

TEST_F(Bios, SectorCallsRefuseBadCountsAndSectorsWithoutTheBios) {
    // Count and sector must each lie in 1..63. With both wrong (64, 0) the answer is 13, so the
    // count is judged before the sector.
    const struct {
        int count, sector, status;
    } cases[] = {{0, 1, 13}, {64, 1, 13}, {64, 0, 13}, {1, 0, 4}, {1, 64, 4}};
    char buf[512];
    for (const auto& c : cases)
        EXPECT_EQ(disk_read(c.count, c.sector, 0, 0, 0, buf), c.status)
            << c.count << "/" << c.sector;
    EXPECT_TRUE(sd::bios_calls().empty());
}

TEST_F(Bios, CylinderHighBitsGoIntoTheSectorRegister) {
    sd::hard_disk_set(0, 615, 4, 17);
    // Cylinder 300 is 0x12C: the low byte 0x2C goes to CH, and the two high bits (here 1) go to
    // bits 6 and 7 of CL above sector 5, giving 0x40 + 5 = 0x45.
    EXPECT_EQ(disk_verify(1, 5, 300, 2, 0x80), 0);
    ASSERT_EQ(sd::bios_calls().size(), 1u);
    const pc::BiosDiskRegs& r = sd::bios_calls().back();
    EXPECT_EQ(r.ah, 4);
    EXPECT_EQ(r.ch, 0x2C);
    EXPECT_EQ(r.cl, 0x45);
    EXPECT_EQ(r.dh, 2);
    EXPECT_EQ(r.dl, 0x80);
}

TEST_F(Bios, WrittenSectorsReadBackAndStatusIsKept) {
    char out[1024], in[1024];
    for (int i = 0; i < 1024; ++i) out[i] = static_cast<char>(i * 7);
    // Two sectors from sector 16 of cylinder 0, head 3, so the second half of out lands in sector
    // 17, which is read back on its own below.
    EXPECT_EQ(disk_write(2, 16, 0, 3, 0x80, out), 0);
    // The disk has cylinders 0..614, heads 0..3 and sectors 1..17, so the first sector asked for
    // exists and the second does not.
    EXPECT_EQ(disk_read(2, 17, 614, 3, 0x80, in), 4);  // runs past the disk's last sector
    EXPECT_EQ(disk_status(0x80), 4);
    EXPECT_EQ(disk_status(0x80), 4);  // asking leaves it as it was
    EXPECT_EQ(disk_read(1, 17, 0, 3, 0x80, in), 0);
    EXPECT_EQ(std::string(in, 512), std::string(out + 512, 512));
    EXPECT_EQ(disk_reset(0x80), 0);
    EXPECT_EQ(disk_reset(0x83), pc::bios_bad_command);
}

TEST_F(Bios, ReadyNeedsADiskAndTriesThreeTimes) {
    EXPECT_EQ(disk_ready(0), 1);
    EXPECT_EQ(sd::bios_calls().size(), 1u);
    sd::floppy_unit(0)->medium = false;
    EXPECT_EQ(disk_ready(0), 0);
    // One call for the successful check before, then three tries without a medium. A ready disk is
    // not asked again.
    EXPECT_EQ(sd::bios_calls().size(), 4u);
    EXPECT_EQ(disk_ready(1), 0);  // no second unit
}

TEST_F(Bios, DisketteLetterBTestsTheSecondUnitOnlyWhenThereAreTwo) {
    for (int units : {1, 2}) {
        pc::sim::reset();
        sd::floppy_set_units(units);
        EXPECT_EQ(floppy_count(), units);
        floppy_disk_present('b');
        ASSERT_FALSE(sd::bios_calls().empty());
        // With one unit, B is a second name for unit 0; with two units it is unit 1. Hence units -
        // 1 in both cases.
        EXPECT_EQ(sd::bios_calls().back().dl, units - 1);
    }
    sd::floppy_set_units(0);
    EXPECT_EQ(floppy_count(), 0);
    EXPECT_EQ(floppy_disk_present('A'), 0);
}

TEST_F(Bios, HardDisksAreCountedUpToTheFirstGap) {
    sd::hard_disk_set(2, 100, 2, 17);  // 80h and 82h, no 81h
    EXPECT_EQ(hard_disk_count(), 1);
    sd::hard_disk_set(1, 100, 2, 17);
    EXPECT_EQ(hard_disk_count(), 3);
    // Disks 81h and 82h are still there, but counting starts at 80h and stops at once.
    sd::hard_disk_remove(0);
    EXPECT_EQ(hard_disk_count(), 0);
}

TEST_F(Bios, RomDateTextAndDayNumber) {
    const struct {
        const char* rom;
        int32_t jdn;
    } cases[] = {
        {"12/01/83", 2445670}, {"01/10/84", 2445710},
        {"06/10/92", 2448784}, {"02/29/00", 2451604},  // 2000: two digits below 80 are this century
        {"02/30/92", -1},      {"13/01/92", -1},
        {" 1/01/92", -1},      {"01-01-92", -1},
    };
    for (const auto& c : cases) {
        sd::rom_date_set(c.rom);
        // Eight characters and the terminator. The ROM's text is handed over even when it is no
        // valid date and the answer is -1.
        char text[9] = "xxxxxxxx";
        EXPECT_EQ(rom_date(text), c.jdn) << c.rom;
        EXPECT_STREQ(text, c.rom);
    }
    // The text buffer may be null. The ROM still holds the loop's last text, which gives -1 with a
    // buffer as well.
    EXPECT_EQ(rom_date(nullptr), -1);
}

TEST_F(Bios, GeometryNeedsARomFrom1984) {
    int spt = 0, cyl = 0, heads = 0;
    sd::rom_date_set("12/01/83");
    // A ROM of 12/01/83 is refused before any output is stored, so cyl keeps its 0; 01/10/84 is
    // accepted.
    EXPECT_EQ(disk_geometry(0x80, &spt, &cyl, &heads), -2);
    EXPECT_EQ(cyl, 0);
    sd::rom_date_set("01/10/84");
    EXPECT_EQ(disk_geometry(0x80, &spt, &cyl, &heads), 0);
    // The three values packed into one number: 17 sectors, then 615 cylinders x 10 + 4 heads =
    // 6154.
    EXPECT_EQ(spt * 10000 + cyl * 10 + heads, 17 * 10000 + 6154);
    sd::hard_disk_set(0, 1024, 255, 63);
    EXPECT_EQ(disk_geometry(0x80, &spt, &cyl, &heads), 0);
    EXPECT_EQ(cyl, 1024);  // ten cylinder bits, highest cylinder 1023
    EXPECT_EQ(heads, 255);
    EXPECT_EQ(spt, 63);
    sd::floppy_unit(0)->type = 1;
    // Outputs that are not wanted may be null. A diskette answers its drive type, here 1, where a
    // hard disk answers 0.
    EXPECT_EQ(disk_geometry(0, nullptr, &cyl, nullptr), 1);
    EXPECT_EQ(cyl, 40);
    EXPECT_EQ(disk_geometry(1, &spt, &cyl, &heads), -1);
    EXPECT_EQ(disk_geometry(0x81, &spt, &cyl, &heads), -1);
    EXPECT_EQ(disk_geometry(-1, &spt, &cyl, &heads), -1);
    // The low byte of 0x180 is 0x80, a disk that exists, so the number has to be refused before it
    // is cut to the eight bits of DL.
    EXPECT_EQ(disk_geometry(0x180, &spt, &cyl, &heads), -1);
}

TEST_F(Bios, CoprocessorBitOfTheEquipmentWord) {
    EXPECT_EQ(coprocessor_present(), 0);
    sd::coprocessor_set(true);
    // The answer is the equipment word's bit 1 as it stands, so present is 2 and not 1.
    EXPECT_EQ(coprocessor_present(), 2);
    // Mask 0xC1 keeps the diskette bits: bit 0 says there are any, bits 6 and 7 hold their number
    // less one. One unit gives 0x01, two give 0x41, and the coprocessor bit does not disturb them.
    EXPECT_EQ(pc::bios_disk_equipment() & 0xC1, 0x01);
    sd::floppy_set_units(2);
    EXPECT_EQ(pc::bios_disk_equipment() & 0xC1, 0x41);
}

// The restart seen from inside: the flag and vector 0 when interrupt 0 comes.
static int report_and_end(const pc::Machine*) {
    pc::IntVector v = pc::dos_vector_get(0);
    std::fprintf(stderr, "flag=%04X vector=%04X:%04X\n", pc::bios_reset_flag_get(), v.segment,
                 v.offset);
    _exit(7);
}

TEST_F(Bios, RestartPointsVectorZeroAtTheResetEntry) {
    static pc::BiosDiskOps ops = *pc::sim_machine()->bios_disk;
    ops.raise_int0 = report_and_end;
    static pc::Machine m = *pc::sim_machine();
    m.bios_disk = &ops;
    pc::machine_use(&m);
    EXPECT_EXIT((void)machine_restart(0), ::testing::ExitedWithCode(7), "flag=1234 vector=FFFF:0000");
    EXPECT_EXIT((void)machine_restart(1), ::testing::ExitedWithCode(7), "flag=0000 vector=FFFF:0000");
}

// The restart ends the program by the status it answers, on either
// machine: the process itself goes on, and its caller returns the status
// from main.  Vector 0 elsewhere is the divide error, status 1.
TEST_F(Bios, RestartAnswersTheStatusTheProgramEndsWith) {
    const pc::Machine* machines[] = {pc::sim_machine(), pc::host_machine()};
    for (const pc::Machine* m : machines) {
        pc::machine_use(m);
        pc::IntVector old = pc::dos_vector_get(0);
        int old_flag = pc::bios_reset_flag_get();
        const struct {
            int cold, flag;
        } cases[] = {{0, 0x1234}, {1, 0}};
        for (const auto& c : cases) {
            pc::bios_reset_flag_set(0);
            EXPECT_EQ(machine_restart(c.cold), 0) << m->name << " cold " << c.cold;
            EXPECT_EQ(pc::bios_reset_flag_get(), c.flag) << m->name << " cold " << c.cold;
        }
        pc::dos_vector_set(0, pc::IntVector{0x0070, 0x0100});
        EXPECT_EQ(pc::bios_raise_int0(), 1) << m->name;
        pc::dos_vector_set(0, old);
        pc::bios_reset_flag_set(old_flag);
    }
    pc::machine_use(pc::sim_machine());
}

TEST_F(Bios, OlderFormatProbeFindsTheDisketteKind) {
    const struct {
        int type;
        bool medium;
        int result;
    } cases[] = {{4, true, 7}, {2, true, 6}, {3, true, 5}, {1, true, 4}, {4, false, -2}};
    // The results do not follow the order of the types: type 2 gives 6 and type 3 gives 5. A unit
    // without a medium gives -2, the same as the missing unit below.
    for (const auto& c : cases) {
        pc::sim::reset();
        sd::floppy_unit(0)->type = c.type;
        sd::floppy_unit(0)->medium = c.medium;
        EXPECT_EQ(older::floppy_format(0), c.result) << c.type;
    }
    EXPECT_EQ(older::floppy_format(1), -2);
}

TEST_F(Bios, OlderSectorCallsPassEverythingAsGiven) {
    char buf[512];
    // The newer disk_verify puts 0x45 in CL for this sector and cylinder; here the cylinder's high
    // bits are dropped and CL is the bare sector.
    older::disk_sectors(2, 1, 5, 300, 0, 0x80, buf);
    EXPECT_EQ(sd::bios_calls().back().cl, 5);  // no cylinder bits
    // A count of 0 goes through to the BIOS, so its own error comes back instead of the 13 that
    // disk_read gives.
    EXPECT_EQ(older::disk_sectors(2, 0, 1, 0, 0, 0x80, buf), pc::bios_bad_command);  // no check
    EXPECT_EQ(older::disk_ready(0), 1);
    EXPECT_EQ(sd::bios_calls().back().ah, 2);  // a read, not a verify
}

}  // namespace
