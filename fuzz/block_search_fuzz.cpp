// The save-structure search over any executable file: a refusal leaves the
// file as it was; success writes the structure at one place and nowhere else.
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/fuzz_input.h"
#include "platform/sim/vfs.h"
#include "toolkit/dos/save_struct.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzinput::power_on_every(65536);  // keeps the disks' request log small
    pc::sim::vfs::Node* n = nullptr;
    if (pc::sim::vfs::create("C:\\FUZZ.EXE", pc::sim::vfs::attr_archive, &n) != 0) std::abort();
    n->data.assign(reinterpret_cast<const char*>(data), size);
    const std::string before = n->data;
    static const char save[24] = "oneflewovertXYZ-values";
    unsigned char buff[24 * 8];
    int rc =
        save_struct_to_exe("C:\\FUZZ.EXE", save, sizeof save, "oneflewovert", buff, sizeof buff);
    pc::sim::vfs::Node* after = pc::sim::vfs::lookup("C:\\FUZZ.EXE");
    if (!after) std::abort();
    if (rc != 0) {
        if (after->data != before) std::abort();
        return 0;
    }
    if (after->data.size() != before.size()) std::abort();
    // The changed bytes lie within one structure-sized window holding it.
    size_t first = 0;
    while (first < before.size() && after->data[first] == before[first]) ++first;
    size_t last = before.size();
    while (last > first && after->data[last - 1] == before[last - 1]) --last;
    if (last - first > sizeof save) std::abort();
    size_t lo = last > sizeof save ? last - sizeof save : 0;
    // Nothing changed only when the structure stood there already.
    bool held = first == before.size() &&
                after->data.find(std::string(save, sizeof save)) != std::string::npos;
    for (size_t at = lo; at <= first && at + sizeof save <= after->data.size() && !held; ++at)
        held = after->data.compare(at, sizeof save, save, sizeof save) == 0;
    if (!held) std::abort();
    return 0;
}
