// The save-structure search over any executable file: a refusal leaves the
// file as it was; success writes the structure at one place and nowhere else.
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/fuzz_input.h"
#include "platform/sim/vfs.h"
#include "toolkit/dos/save_struct.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzinput::use_sim();
    pc::sim::vfs::Node* n = nullptr;
    if (pc::sim::vfs::create("C:\\FUZZ.EXE", pc::sim::vfs::attr_archive, &n) != 0) std::abort();
    n->data.assign(reinterpret_cast<const char*>(data), size);
    const std::string before = n->data;
    static const char save[24] = "oneflewovertXYZ-values";
    unsigned char buff[24 * 8];
    int rc = save_struct_to_exe("C:\\FUZZ.EXE", save, sizeof save, "oneflewovert", buff, sizeof buff);
    pc::sim::vfs::Node* after = pc::sim::vfs::lookup("C:\\FUZZ.EXE");
    if (!after) std::abort();
    if (rc != 0) {
        if (after->data != before) std::abort();
        return 0;
    }
    if (after->data.size() != before.size()) std::abort();
    size_t at = after->data.find(std::string(save, sizeof save));
    if (at == std::string::npos) std::abort();
    // Everything outside the rewritten structure is as it was.
    if (after->data.compare(0, at, before, 0, at) != 0) std::abort();
    size_t tail = at + sizeof save;
    if (after->data.compare(tail, std::string::npos, before, tail, std::string::npos) != 0)
        std::abort();
    return 0;
}
