// The timer and speaker ports (42h, 43h, 61h), the interrupt vector table
// (DOS 25h/35h) and the BIOS print-screen service (interrupt 05h).
//
// Only the ports the toolkit uses exist: channel 2 of the interval timer,
// its mode register and the speaker control port.  A port nobody models
// reads as FFh, as an empty bus does, and ignores writes.
#pragma once

#include <cstdint>

#include "platform/machine.h"

namespace pc {

inline constexpr int port_timer2 = 0x42;  // channel 2 counter, low byte then high byte
inline constexpr int port_timer_mode = 0x43;
inline constexpr int port_speaker = 0x61;  // bit 0: timer gate, bit 1: speaker data

inline constexpr int speaker_gate = 0x01;
inline constexpr int speaker_data = 0x02;

// The interval timer's input clock, in Hz.
inline constexpr long timer_input_hz = 1193182;

// A far pointer of the vector table.
struct IntVector {
    std::uint16_t segment;
    std::uint16_t offset;
};

struct PortOps {
    // A byte from an I/O port.
    int (*in)(const Machine* m, int port);
    // A byte to an I/O port (only the low 8 bits count).
    void (*out)(const Machine* m, int port, int value);
    // Interrupt 05h: the text screen copied to the printer device.
    void (*print_screen)(const Machine* m);
    // DOS 35h and 25h on the machine's table of 256 vectors.
    IntVector (*vector_get)(const Machine* m, int number);
    void (*vector_set)(const Machine* m, int number, IntVector v);
};

inline int port_in(int port) {
    return machine().ports->in(&machine(), port);
}
inline void port_out(int port, int value) {
    machine().ports->out(&machine(), port, value);
}
inline void bios_print_screen() {
    machine().ports->print_screen(&machine());
}
inline IntVector dos_vector_get(int number) {
    return machine().ports->vector_get(&machine(), number);
}
inline void dos_vector_set(int number, IntVector v) {
    machine().ports->vector_set(&machine(), number, v);
}

}  // namespace pc
