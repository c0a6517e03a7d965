/*
 * Finds a marked settings block in a file and later overwrites it in place. The position answered
 * by find_id_in_exe is what write_struct_at takes; the file is closed in between, so it must not
 * change before the write.
 */
#include "toolkit/dos/older/save_struct.h"

#include <cstring>

#include "platform/files.h"
#include "toolkit/dos/file_long.h"

namespace older {

int32_t find_id_in_exe(const char* path, void* buff, uint16_t buff_size, const void* id,
                       uint16_t id_len, uint16_t save_size) {
    if (!buff || !id || id_len == 0 || buff_size == 0) return -1;
    int h = pc::file_open(path, pc::open_read, 0);
    if (h < 0) return -1;
    const unsigned char* block = static_cast<const unsigned char*>(buff);
    int32_t b = -1;
    int32_t found = -1;
    // The longer of the two lengths, so that neither the comparison nor the saved block runs past
    // the bytes read. With 512 bytes read and a span of 100, the last start tried is 412.
    uint16_t span = save_size > id_len ? save_size : id_len;
    for (;;) {
        // Whole blocks, so that b x buff_size is the position of the block.
        int32_t n = file_read_long(h, buff, buff_size);
        if (n <= 0) break;
        ++b;
        for (int32_t i = 0; i + span <= n; ++i) {
            if (std::memcmp(block + i, id, id_len) == 0) {
                // Block 2 of 512 bytes with the id at offset 10 gives 1034. buff still holds that
                // block on return.
                found = b * static_cast<int32_t>(buff_size) + i;
                break;
            }
        }
        if (found >= 0) break;
    }
    pc::file_close(h);
    return found;
}

void write_struct_at(const char* path, int32_t pos, const void* block, uint16_t size) {
    int h = pc::file_open(path, pc::open_readwrite, 0);
    if (h < 0) return;
    // Writes only if the seek lands exactly on pos, so a failed seek cannot put the block
    // elsewhere.
    if (pos >= 0 && pc::file_seek(h, pos, 0) == pos) pc::file_write(h, block, size);
    pc::file_close(h);
}

}  // namespace older
