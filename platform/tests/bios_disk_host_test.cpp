// The host's BIOS disks over a kernel device list of the test's own.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/bios_disk.h"
#include "platform/host/bios_disk_sys.h"
#include "platform/host/host_machine.h"
#include "platform/ports.h"
#include "tests/support/run.h"

namespace {

class HostBios : public ::testing::Test {
  protected:
    void SetUp() override {
        pc::machine_use(pc::host_machine());
        disk("fd0", "2880", nullptr, false);
        disk("fd1", "0", nullptr, false);
        disk("sda", "41943040", "0", true);
        disk("sdb", "1000000", "1", true);  // removable: a card reader, no hard disk
        disk("loop0", "2048", "0", false);  // no device behind it
        disk("vda", "1008", "0", true);
        ::setenv("TOOLKIT_SYSFS", sys.path().c_str(), 1);
        ::setenv("TOOLKIT_DEVDIR", dev.path().c_str(), 1);
        pc::host::bios_disk_rescan(pc::host_machine());
    }
    void TearDown() override {
        ::unsetenv("TOOLKIT_SYSFS");
        ::unsetenv("TOOLKIT_DEVDIR");
        pc::host::bios_disk_rescan(pc::host_machine());
    }
    void disk(const char* name, const char* size, const char* removable, bool device) {
        std::string d = std::string("block/") + name;
        sys.write(d + "/size", std::string(size) + "\n");
        if (removable) sys.write(d + "/removable", std::string(removable) + "\n");
        if (device) ::mkdir((sys.path() + "/" + d + "/device").c_str(), 0755);
    }
    static pc::BiosDiskRegs call(int ah, int dl, int al = 0, int ch = 0, int cl = 0, int dh = 0,
                                 void* buf = nullptr) {
        pc::BiosDiskRegs r{};
        r.ah = ah, r.al = al, r.ch = ch, r.cl = cl, r.dh = dh, r.dl = dl;
        pc::bios_int13(&r, buf);
        return r;
    }
    testsupport::TempDir sys, dev;
};

TEST_F(HostBios, UnitsAndHardDisksFromTheBlockDevices) {
    // Bit 0 says that diskette units exist and bits 6 and 7 hold their number less one, so 0x41
    // means two.
    EXPECT_EQ(pc::bios_disk_equipment() & 0xC1, 0x41);  // two diskette units
    pc::BiosDiskRegs r = call(0x08, 0x80);
    EXPECT_FALSE(r.carry);
    EXPECT_EQ(r.dl, 2);  // sda and vda, not the removable or the loop device
    EXPECT_EQ(r.bl, 0);
    EXPECT_EQ(r.dh, 254);
    EXPECT_EQ(r.cl & 0x3F, 63);
    // CH holds the low eight bits of the last cylinder and the top two bits of CL are bits 8 and
    // 9, so 1024 cylinders is the most that fits. The disk would have 2610.
    EXPECT_EQ((r.ch | (r.cl & 0xC0) << 2) + 1, 1024);  // 41943040 / (255 * 63) is more
    r = call(0x08, 0x81);
    // 1008 sectors are less than one cylinder of 16065, so the division gives 0 and one cylinder
    // is expected.
    EXPECT_EQ((r.ch | (r.cl & 0xC0) << 2) + 1, 1008 / (255 * 63) > 0 ? 1008 / (255 * 63) : 1);
    EXPECT_TRUE(call(0x08, 0x82).carry);
    r = call(0x08, 0x00);
    EXPECT_EQ(r.bl, 4);
    // 2880 sectors are 80 cylinders of 2 heads with 18 sectors each.
    EXPECT_EQ(r.cl & 0x3F, 18);
    EXPECT_EQ(r.ch + 1, 80);
}

// Each kind of disk is read when first asked for, and only then: the
// diskette count reads nothing of the hard disks, nor a hard disk call
// anything of the diskette units (a unit added after the other kind was
// asked for is still seen).
TEST_F(HostBios, EachKindOfDiskIsReadAtItsFirstUse) {
    EXPECT_EQ(pc::bios_disk_equipment() & 0xC1, 0x41);
    disk("sdc", "1008", "0", true);
    EXPECT_EQ(call(0x08, 0x80).dl, 3);  // sda, sdc and vda

    pc::host::bios_disk_rescan(pc::host_machine());
    EXPECT_EQ(call(0x08, 0x80).dl, 3);
    disk("fd2", "2880", nullptr, false);
    EXPECT_EQ(pc::bios_disk_equipment() & 0xC1, 0x81);  // three units
    disk("sdd", "1008", "0", true);
    EXPECT_EQ(call(0x08, 0x80).dl, 3);  // read once: the first answer stands
}

TEST_F(HostBios, DisketteWithoutMediumIsNotReady) {
    EXPECT_EQ(call(0x04, 0x00, 1, 0, 1).ah, pc::bios_ok);  // verify needs no device file
    EXPECT_EQ(call(0x04, 0x01, 1, 0, 1).ah, pc::bios_timeout);
    // Function 01h answers the status that the call before it left, so the order of these lines
    // matters.
    EXPECT_EQ(call(0x01, 0x01).ah, pc::bios_timeout);
    EXPECT_EQ(call(0x04, 0x02, 1, 0, 1).ah, pc::bios_timeout);  // no third unit
}

TEST_F(HostBios, SectorsAreReadWhereTheKernelAllowsAndNeverWritten) {
    std::string image(512 * 40, 0);
    // Sectors count from 1: head 1 skips 18 sectors and sector 2 one more, which makes 19.
    std::memcpy(&image[512 * 19], "sector nineteen", 15);  // cylinder 0, head 1, sector 2
    dev.write("fd0", image);
    char buf[1024] = {};
    EXPECT_EQ(call(0x02, 0x00, 1, 0, 2, 1, buf).ah, pc::bios_ok);
    EXPECT_STREQ(buf, "sector nineteen");
    // A track has 18 sectors, so number 19 does not exist on it.
    EXPECT_EQ(call(0x02, 0x00, 1, 0, 19, 0, buf).ah, pc::bios_sector_not_found);
    // Cylinder 5 starts at sector 5 * 36 = 180, while the image holds only 40.
    EXPECT_EQ(call(0x02, 0x00, 1, 5, 1, 0, buf).ah, pc::bios_uncorrectable);  // past the image
    EXPECT_EQ(call(0x03, 0x00, 1, 0, 1, 0, buf).ah, pc::bios_write_protected);
    EXPECT_EQ(call(0x03, 0x80, 1, 0, 1, 0, buf).ah, pc::bios_write_protected);
    EXPECT_EQ(call(0x02, 0x80, 1, 0, 1, 0, buf).ah, pc::bios_not_ready);  // no device to read
    EXPECT_EQ(call(0x01, 0x80).ah, pc::bios_not_ready);
    EXPECT_EQ(call(0x00, 0x80).ah, pc::bios_ok);
    EXPECT_EQ(call(0x00, 0x85).ah, pc::bios_bad_command);
}

TEST_F(HostBios, RomDateFromTheFirmwareOrAFallback) {
    const struct {
        const char* firmware;  // null: no such file
        const char* rom;
    } cases[] = {
        {"11/23/2015\n", "11/23/15"}, {"01/10/1984\n", "01/10/84"},
        {"2015-11-23\n", "01/01/00"}, {"", "01/01/00"},
        {nullptr, "01/01/00"},
    };
    for (const auto& c : cases) {
        std::string f = sys.path() + "/class/dmi/id/bios_date";
        ::unlink(f.c_str());
        if (c.firmware) sys.write("class/dmi/id/bios_date", c.firmware);
        char rom[9] = {};
        pc::bios_rom_date(rom);
        EXPECT_STREQ(rom, c.rom) << (c.firmware ? c.firmware : "none");
    }
}

// The host is never restarted: interrupt 0 answers the status the program
// ends with, and the process goes on to return it.
TEST_F(HostBios, RestartEndsTheProgramOnly) {
    pc::bios_reset_flag_set(0x1234);
    EXPECT_EQ(pc::bios_reset_flag_get(), 0x1234);
    pc::IntVector old = pc::dos_vector_get(0);
    pc::dos_vector_set(0, pc::IntVector{0x0070, 0x0100});
    EXPECT_EQ(pc::bios_raise_int0(), 1);  // divide error
    pc::dos_vector_set(0, pc::IntVector{0xFFFF, 0x0000});
    EXPECT_EQ(pc::bios_raise_int0(), 0);  // the reset entry
    pc::dos_vector_set(0, old);
}

}  // namespace
