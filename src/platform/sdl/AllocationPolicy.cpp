#include "platform/sdl/AllocationPolicy.h"

#include <malloc.h>

void UseReturnableLargeAllocations() {
    // The library's own starting threshold, kept fixed.
    const int threshold = 128 * 1024;
    (void)mallopt(M_MMAP_THRESHOLD, threshold);
}
