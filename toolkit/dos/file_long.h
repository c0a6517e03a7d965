// Block transfers of any 32-bit size between an open file and a buffer,
// through a heap transfer buffer of up to 32,768 bytes.
#pragma once

#include <cstdint>

// Bytes read (short only at the end of the file), -1 on a read error, -2
// when no transfer buffer of even 256 bytes could be had.
int32_t file_read_long(int handle, void* buffer, int32_t count);
// Bytes written, -1 on a write error (a write that transfers nothing
// included), -2 when no transfer buffer could be had.
int32_t file_write_long(int handle, const void* buffer, int32_t count);
