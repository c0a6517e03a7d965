// The largest heap buffer to be had, between a minimum and a request.
#pragma once

#include <cstdint>

// Tries *size bytes (raised to minimum first), else searches down to the
// largest size that succeeds; leaves that size in *size.  Null only when even
// minimum bytes cannot be had.  Free the buffer with alloc_release.
void* alloc_largest(uint16_t* size, uint16_t minimum);
void alloc_release(void* buffer);

// A heap that gives no block larger than largest bytes (a DOS near heap
// almost used up); -1 for no limit.  Tests set it to reach the small-heap
// paths of the operations that use alloc_largest.
void alloc_set_heap_limit(long largest);
