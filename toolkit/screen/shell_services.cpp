// Small system services: print screen, the interrupt vectors, a sign.
#include "toolkit/screen/shell_services.h"

#include "platform/ports.h"

void print_screen() {
    pc::bios_print_screen();
}

void int_vector_get(int number, std::uint16_t* segment, std::uint16_t* offset) {
    pc::IntVector v = pc::dos_vector_get(number);
    *segment = v.segment;
    *offset = v.offset;
}

void int_vector_set(int number, std::uint16_t segment, std::uint16_t offset) {
    pc::dos_vector_set(number, {segment, offset});
}

int sign_of(double value) {
    // Negative zero compares equal to 0.0 and answers 1. A NaN fails the comparison and answers
    // -1, so the result is never 0.
    return value >= 0.0 ? 1 : -1;
}
