#include "toolkit/dos/save_struct.h"

#include <cstring>

#include "platform/files.h"
#include "toolkit/dos/file_long.h"

int exe_signature_ok(const unsigned char* block, int32_t n) {
    static const unsigned char elf[4] = {0x7F, 'E', 'L', 'F'};
    return n >= 4 && std::memcmp(block, elf, 4) == 0;
}

// First examined position of the block where the id matches, or -1.
static int32_t block_find(const unsigned char* block, int32_t n, const char* id, size_t len,
                          uint16_t save_size) {
    for (int32_t i = 0; i + save_size <= n; ++i)
        if (block[i] == static_cast<unsigned char>(id[0]) && std::memcmp(block + i, id, len) == 0)
            return i;
    return -1;
}

int save_struct_to_exe_far(const char* path, const void* save, uint16_t save_size, const char* id,
                           void* buff, uint16_t buff_size) {
    if (!save || !id) return -1;
    size_t len = std::strlen(id);
    // An empty id would match the file's first byte and overwrite its header.
    if (len == 0 || len >= save_size) return -1;
    if (!buff || 8u * save_size > buff_size) return -2;
    int h = pc::file_open(path, pc::open_readwrite, 0);
    if (h < 0) return -3;
    unsigned char* block = static_cast<unsigned char*>(buff);
    int result = 0;
    for (bool first = true;; first = false) {
        int32_t n = file_read_long(h, block, buff_size);
        if (n < 0) {
            result = -4;
            break;
        }
        if (n < save_size) {
            result = -5;
            break;
        }
        if (first && !exe_signature_ok(block, n)) {
            result = -6;
            break;
        }
        int32_t i = block_find(block, n, id, len, save_size);
        if (i < 0) continue;
        if (pc::file_seek(h, -static_cast<long long>(n - i), 1) < 0) {
            result = -7;
            break;
        }
        long long put = pc::file_write(h, save, save_size);
        if (put != save_size) {
            result = -7;
            // A write cut short would leave the structure part new, part old:
            // the old bytes, still in the block, go back over what reached it.
            if (put > 0 && pc::file_seek(h, -put, 1) >= 0) pc::file_write(h, block + i, put);
        }
        break;
    }
    // The rewrite of a running executable is put in place by the close.
    if (pc::file_close(h) < 0 && result == 0) result = -7;
    return result;
}

int save_struct_to_exe(const char* path, const void* save, uint16_t save_size, const char* id,
                       void* buff, uint16_t buff_size) {
    return save_struct_to_exe_far(path, save, save_size, id, buff, buff_size);
}
