// The BIOS disk service (interrupt 13h), the diskette and coprocessor bits
// of the equipment word (interrupt 11h), the ROM release date at F000:FFF5,
// the restart flag at 0040:0072 and the restart through interrupt vector 0.
#pragma once

#include <cstdint>

#include "platform/machine.h"

namespace pc {

inline constexpr int bios_sector_bytes = 512;

// Interrupt 13h status bytes (AH) the machines give.
inline constexpr int bios_ok = 0x00;
inline constexpr int bios_bad_command = 0x01;
inline constexpr int bios_write_protected = 0x03;
inline constexpr int bios_sector_not_found = 0x04;
inline constexpr int bios_bad_count = 0x0D;
inline constexpr int bios_media_changed = 0x06;
inline constexpr int bios_ecc_corrected = 0x11;
inline constexpr int bios_uncorrectable = 0x10;
inline constexpr int bios_timeout = 0x80;  // no diskette, drive not ready
inline constexpr int bios_not_ready = 0xAA;

// Equipment word bits of this area; bits 5-4 (video) belong to the video area.
inline constexpr int equip_diskettes = 0x01;
inline constexpr int equip_coprocessor = 0x02;
inline constexpr int equip_diskette_count_shift = 6;  // bits 7-6: units - 1

// The registers of an interrupt 13h call.
struct BiosDiskRegs {
    int ah, al;  // function, sector count
    int ch, cl;  // cylinder bits 7-0; sector bits 5-0 with cylinder bits 9-8 in 7-6
    int dh, dl;  // head, drive
    int bl;      // drive type (08h)
    bool carry;  // set on failure
};

struct BiosDiskOps {
    // Interrupt 13h with the registers in r (buffer for 02h and 03h, at
    // least count * 512 bytes; null for 04h).  Functions 00h reset, 01h
    // status, 02h read, 03h write, 04h verify, 08h drive parameters; the
    // results are left in r (AH status, carry, and for 08h BL, CH, CL, DH).
    void (*int13)(const Machine* m, BiosDiskRegs* r, void* buffer);
    // The diskette and coprocessor bits of the equipment word.
    int (*equipment)(const Machine* m);
    // The eight characters at F000:FFF5 (not terminated).
    void (*rom_date)(const Machine* m, char out[8]);
    // The word at 0040:0072.
    int (*reset_flag_get)(const Machine* m);
    void (*reset_flag_set)(const Machine* m, int value);
    // Interrupt 0 raised with the vector table as it is: when vector 0
    // points at FFFF:0000 the machine restarts, else the divide-error
    // handler ends the program; either way the run is over (the host
    // itself is never restarted).  Answers the status the program ends
    // with, which its caller carries back to main: 0 for the restart, 1
    // for the divide error.
    int (*raise_int0)(const Machine* m);
};

inline void bios_int13(BiosDiskRegs* r, void* buffer) {
    machine().bios_disk->int13(&machine(), r, buffer);
}
inline int bios_disk_equipment() {
    return machine().bios_disk->equipment(&machine());
}
inline void bios_rom_date(char out[8]) {
    machine().bios_disk->rom_date(&machine(), out);
}
inline int bios_reset_flag_get() {
    return machine().bios_disk->reset_flag_get(&machine());
}
inline void bios_reset_flag_set(int value) {
    machine().bios_disk->reset_flag_set(&machine(), value);
}
[[nodiscard]] inline int bios_raise_int0() {
    return machine().bios_disk->raise_int0(&machine());
}

}  // namespace pc
