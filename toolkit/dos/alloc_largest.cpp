#include "toolkit/dos/alloc_largest.h"

#include <cstdlib>

// The limit of the process's one heap, as the heap itself is: tests set it
// to reach the small-heap paths; -1 for none.
static long heap_limit = -1;

void alloc_set_heap_limit(long largest) {
    heap_limit = largest;
}

static void* heap_take(uint16_t n) {
    if (heap_limit >= 0 && n > heap_limit) return nullptr;
    return std::malloc(n);
}

void alloc_release(void* buffer) {
    std::free(buffer);
}

void* alloc_largest(uint16_t* size, uint16_t minimum) {
    if (*size < minimum) *size = minimum;
    if (void* p = heap_take(*size)) return p;
    void* held = heap_take(minimum);
    if (!held) return nullptr;
    // lo always succeeds, hi always fails; the block held has lo bytes.
    uint16_t lo = minimum;
    uint16_t hi = *size;
    for (;;) {
        uint16_t mid = static_cast<uint16_t>((static_cast<uint32_t>(lo) + hi) / 2);
        if (mid == lo) break;
        // The held block is freed before each trial so its space can serve the larger request;
        // after a failure lo bytes must be taken again.
        std::free(held);
        if (void* p = heap_take(mid)) {
            held = p;
            lo = mid;
        } else {
            hi = mid;
            held = heap_take(lo);
            if (!held) return nullptr;  // the heap shrank under us
        }
    }
    *size = lo;
    return held;
}
