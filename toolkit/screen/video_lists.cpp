// Small list records used beside the video operations.
#include <cstring>

#include "toolkit/screen/video.h"

// Measures the longest string of a list, where null entries count as length 0, and steps an index
// round a ring of at most eight values.
int longest_string(const StringList* list) {
    int n = list->count < 0 ? 0 : (list->count > 20 ? 20 : list->count);
    int longest = 0;
    for (int i = 0; i < n; ++i) {
        int len = list->strings[i] ? static_cast<int>(std::strlen(list->strings[i])) : 0;
        if (len > longest) longest = len;
    }
    return longest;
}

int ring_current(const Ring* ring) {
    int i = ring->index;
    return (i >= 0 && i < 8) ? ring->values[i] : 0;
}

int ring_next(Ring* ring) {
    int next = ring->index + 1;
    // With count 3 the index runs 0, 1, 2, 0; a count of 0 keeps it at 0.
    if (next >= ring->count || next >= 8) next = 0;
    ring->index = static_cast<std::int16_t>(next);
    return ring_current(ring);
}
