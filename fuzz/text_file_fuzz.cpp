// The text-file test and the line counter on any file contents.
#include <cstdlib>

#include "fuzz/fuzz_input.h"
#include "platform/sim/vfs.h"
#include "toolkit/dos/count_lines.h"
#include "toolkit/dos/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzinput::power_on_every(65536);  // keeps the disks' request log small
    pc::sim::vfs::Node* n = nullptr;
    if (pc::sim::vfs::create("C:\\FUZZ.TXT", pc::sim::vfs::attr_archive, &n) != 0) std::abort();
    n->data.assign(reinterpret_cast<const char*>(data), size);
    int kind = text_file_kind("C:\\FUZZ.TXT");
    if (kind < -8 || kind > 5 || kind == 0 || kind == 1) std::abort();
    int16_t err_all = 0, err_text = 0;
    uint16_t all = count_lines("C:\\FUZZ.TXT", 0, &err_all);
    uint16_t text = count_lines("C:\\FUZZ.TXT", 1, &err_text);
    if (err_all != err_text) std::abort();
    if (err_all == 0 && text > all) std::abort();  // non-blank lines are some of all lines
    if (size == 0 && err_all != -5) std::abort();
    return 0;
}
