// A program's save structure kept inside its own executable file: a block of
// initialised static data that begins with an id string.  Writing the block's
// current bytes over its copy in the file makes them the next run's values.
#pragma once

#include <cstdint>

// Finds the id string in the executable at path and writes the save_size
// bytes of save over it, reading the file in blocks of buff_size bytes
// through buff (room for at least eight structures).  The id is looked for
// only where the whole structure lies inside the block read, so it is never
// found in the last save_size - 1 bytes of a block.  The file must be an
// executable of this machine (the ELF signature where DOS had "MZ").
// 0 rewritten; -1 the id does not fit in the structure (or is empty);
// -2 buff_size < 8 x save_size; -3 the file cannot be opened for reading and
// writing; -4 a block read failed; -5 the id was not found before a block
// shorter than save_size; -6 not an executable; -7 the seek back or the
// write failed.  After -1 to -6 the file is unchanged.
int save_struct_to_exe_far(const char* path, const void* save, uint16_t save_size, const char* id,
                           void* buff, uint16_t buff_size);
// The entry for a work buffer in the program's data segment; all memory is
// addressed alike here, so it passes the buffer on as it is.
int save_struct_to_exe(const char* path, const void* save, uint16_t save_size, const char* id,
                       void* buff, uint16_t buff_size);

// The executable signature of this machine, tested on a file's first block.
int exe_signature_ok(const unsigned char* block, int32_t n);
