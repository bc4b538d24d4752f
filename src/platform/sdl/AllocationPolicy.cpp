#include "platform/sdl/AllocationPolicy.h"

#include <malloc.h>

void UseReturnableLargeAllocations() {
    // A decoded image of 4 MB or more (the wide parallax layers) is a mapping of its own. The
    // driver's per-frame vertex buffers (about 56 bytes a sprite, 4 MB only past 70,000 sprites)
    // stay below that and are served from the heap, as is anything smaller.
    const int mappedFrom = 4 << 20;
    // Free space at the top of the heap is kept up to this much, so that a buffer freed and
    // allocated again each frame does not move the heap's end (and fault its pages in) each time.
    const int keptOnTop = 8 << 20;
    (void)mallopt(M_MMAP_THRESHOLD, mappedFrom);
    (void)mallopt(M_TRIM_THRESHOLD, keptOnTop);
}
