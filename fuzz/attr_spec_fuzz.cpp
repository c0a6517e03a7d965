// Attribute specifications such as "AS!R" on any text.
#include <cstdlib>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "toolkit/dos/attr_filter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<char> spec(data, data + size);
    spec.push_back(0);
    // Any filter to start from; a refusal must leave it as it was.
    AttrFilter before = {{2, 1, 0, 2, 1, 0}};
    AttrFilter after = before;
    int rc = attr_filter_set(&after, spec.data());
    if (rc != 0 && rc != -1 && rc != -2) std::abort();
    for (int i = 0; i < 6; ++i) {
        if (after.sel[i] < 0 || after.sel[i] > 2) std::abort();
        if (rc != 0 && after.sel[i] != before.sel[i]) std::abort();  // a refusal changes nothing
    }
    for (int attr = 0; attr < 64; ++attr) {
        int m = attr_filter_match(&after, attr);
        if (m != 0 && m != 1) std::abort();
    }
    return 0;
}
