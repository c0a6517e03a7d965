// Small system services of the shell module: print screen, the interrupt
// vector table, the sign of a number.
#pragma once

#include <cstdint>

// The BIOS print-screen service (interrupt 05h).
void print_screen();

// The vector of an interrupt (DOS 35h), and setting it (DOS 25h).
void int_vector_get(int number, std::uint16_t* segment, std::uint16_t* offset);
void int_vector_set(int number, std::uint16_t segment, std::uint16_t offset);

// 1 when value is 0.0 or more, else -1.
int sign_of(double value);
