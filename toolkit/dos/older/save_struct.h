// The converter's older build of the settings block operations: the search
// answers the block's position and the write comes later, at that position.
#pragma once

#include <cstdint>

namespace older {

// File position of the first id (id_len bytes compared) found at a position
// of a buff_size block with the save_size-byte block inside the bytes read;
// -1 when not found or the file cannot be read.  No signature test.
int32_t find_id_in_exe(const char* path, void* buff, uint16_t buff_size, const void* id,
                       uint16_t id_len, uint16_t save_size);
// Writes size bytes of block at position pos of the file; failures are not
// reported (and nothing is written when the position cannot be reached).
void write_struct_at(const char* path, int32_t pos, const void* block, uint16_t size);

}  // namespace older
