// Build step of selfsave: which slot of the save area the block search sees
// (from a probe linked with slot 0), and the proof on the linked program
// that the search finds the structure.
//   selfsave_place slot  <probe> <id> <save_size> <buff_size> <header>
//   selfsave_place check <exe>   <id> <save_size> <buff_size>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/files.h"
#include "toolkit/dos/older/save_struct.h"

static long first_occurrence(const char* path, const char* id) {
    int h = pc::file_open(path, pc::open_read);
    if (h < 0) return -1;
    std::string data;
    char buf[1 << 16];
    long long n;
    while ((n = pc::file_read(h, buf, sizeof buf)) > 0) data.append(buf, static_cast<size_t>(n));
    pc::file_close(h);
    size_t at = data.find(id);
    return at == std::string::npos ? -1 : static_cast<long>(at);
}

// True when a structure starting at pos ends within its own block. With sizes 36 and 4000,
// position 3964 gives 3964 + 36 = 4000 and passes, while 3968 gives 4004 and fails.
static bool examined(long pos, long save_size, long buff_size) {
    return pos % buff_size + save_size <= buff_size;
}

int main(int argc, char** argv) {
    if (argc < 6) {
        pc::console_puts("use: selfsave_place slot|check exe id save_size buff_size [header]\n");
        return 2;
    }
    const char* exe = argv[2];
    const char* id = argv[3];
    long save_size = std::atol(argv[4]);
    long buff_size = std::atol(argv[5]);
    long first = first_occurrence(exe, id);
    if (first < 0) {
        pc::console_printf("selfsave_place: no save structure in %s\n", exe);
        return 1;
    }
    if (std::strcmp(argv[1], "slot") == 0 && argc > 6) {
        int slot = examined(first, save_size, buff_size) ? 0 : 1;
        if (slot == 1 && !examined(first + save_size, save_size, buff_size)) {
            pc::console_printf("selfsave_place: neither slot is examined (position %ld)\n", first);
            return 1;
        }
        char text[64];
        int len = std::snprintf(text, sizeof text, "#define SELFSAVE_SLOT %d\n", slot);
        int h = pc::file_create(argv[6]);
        if (h < 0 || pc::file_write(h, text, len) != len || pc::file_close(h) != 0) return 1;
        return 0;
    }
    std::vector<char> work(65535);
    int32_t found = older::find_id_in_exe(exe, work.data(), static_cast<uint16_t>(buff_size), id,
                                          static_cast<uint16_t>(std::strlen(id)),
                                          static_cast<uint16_t>(save_size));
    if (found != first) {
        pc::console_printf(
            "selfsave_place: the block search finds %ld, the structure is at %ld (block %ld, "
            "position %ld)\n",
            static_cast<long>(found), first, first / buff_size, first % buff_size);
        return 1;
    }
    return 0;
}
