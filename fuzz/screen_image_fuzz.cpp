// Screen-image files of any contents loaded from the simulated machine's
// disk into screen memory: the result code against the file's size bytes
// and length, every cell of the image that lies on the 25x80 page in place,
// every other byte of video memory unchanged, the file closed again.
//
// Input: a byte each for the top row, the left column (both signed) and the
// page and file kind, then the file's contents.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "platform/files.h"
#include "platform/sim/screen_sim.h"
#include "platform/sim/vfs.h"
#include "toolkit/screen/screen_image.h"
#include "toolkit/screen/video.h"

namespace vfs = pc::sim::vfs;

namespace {

// The lowest free handle, which DOS hands out next.
int next_handle() {
    int h = pc::file_open("C:\\PROBE", pc::open_read);
    if (h < 0) std::abort();
    pc::file_close(h);
    return h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    fuzzinput::power_on_every(65536);
    vfs::remove("C:\\IMAGE.SCR");
    int top = static_cast<signed char>(data[0]) % 40;
    int left = static_cast<signed char>(data[1]);
    int page = data[2] & 7;
    bool read_only = data[2] & 0x10;
    bool absent = (data[2] & 0x60) == 0x60;
    const uint8_t* file = data + 3;
    size_t len = size - 3;

    vfs::Node* n = nullptr;
    if (vfs::create("C:\\PROBE", vfs::attr_archive, &n) != 0) std::abort();
    if (!absent) {
        if (vfs::create("C:\\IMAGE.SCR", read_only ? vfs::attr_readonly : vfs::attr_archive, &n))
            std::abort();
        n->data.assign(reinterpret_cast<const char*>(file), len);
    }
    pc::VideoBios& v = pc::sim::video();
    // Fill video memory with a pattern the image is unlikely to repeat.
    for (size_t i = 0; i < sizeof v.memory; ++i) v.memory[i] = static_cast<unsigned char>(i * 7 + 3);
    std::vector<unsigned char> before(v.memory, v.memory + sizeof v.memory);
    int handle = next_handle();

    int rc = screen_file_load_page(top, left, "C:\\IMAGE.SCR", page);

    // The code the file calls for, and the rows it holds in full.
    int want, rows_read = 0;
    int columns = len >= 1 ? static_cast<signed char>(file[0]) : 0;
    int rows = len >= 2 ? static_cast<signed char>(file[1]) : 0;
    if (absent) {
        want = image_not_found;
    } else if (read_only) {
        want = image_cannot_open;
    } else if (len < 2) {
        want = image_no_size;
    } else if (columns < 1 || columns > 80 || rows < 1 || rows > 25) {
        want = image_bad_size;
    } else {
        rows_read = static_cast<int>((len - 2) / (2 * static_cast<size_t>(columns)));
        want = rows_read >= rows ? 0 : image_read_failed;
        if (rows_read > rows) rows_read = rows;
    }
    if (rc != want) std::abort();
    if (next_handle() != handle) std::abort();  // the file was closed

    std::vector<unsigned char> after(before);
    unsigned char* mem = screen_memory_page(page);
    for (int r = 0; r < rows_read && mem; ++r) {
        int y = top + r;
        if (y < 0 || y >= 25) continue;
        for (int c = 0; c < columns; ++c) {
            int x = left + c;
            if (x < 0 || x >= 80) continue;
            size_t at = static_cast<size_t>(mem - v.memory) + static_cast<size_t>(y * 160 + x * 2);
            after[at] = file[2 + (r * columns + c) * 2];
            after[at + 1] = file[2 + (r * columns + c) * 2 + 1];
        }
    }
    if (std::memcmp(after.data(), v.memory, sizeof v.memory) != 0) std::abort();
    return 0;
}
