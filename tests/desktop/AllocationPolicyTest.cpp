#include "platform/sdl/AllocationPolicy.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdlib>
#include <cstring>

namespace {

void* volatile kept = nullptr; // keeps the compiler from leaving the blocks out

// Whether a fresh block of the size is a mapping of its own (given back when freed).
bool MappedOnItsOwn(std::size_t size) {
    std::size_t before = mallinfo2().hblks;
    kept = std::malloc(size);
    std::memset(kept, 1, size);
    bool mapped = mallinfo2().hblks > before;
    std::free(kept);
    return mapped;
}

} // namespace

// After a 16 MB block is freed the C library would serve every block below 16 MB from the heap,
// where freed space stays resident; with the policy a 4 MB block is still a mapping of its own.
TEST(AllocationPolicy, LargeBlocksStayMappingsAfterALargerOneIsFreed) {
    if (mallinfo2().arena == 0)
        GTEST_SKIP() << "the allocator in use keeps no such statistics (a sanitizer's)";
    UseReturnableLargeAllocations();
    ASSERT_TRUE(MappedOnItsOwn(16u << 20));
    EXPECT_TRUE(MappedOnItsOwn(5u << 20));
    EXPECT_TRUE(MappedOnItsOwn(4u << 20));
    EXPECT_FALSE(MappedOnItsOwn(3u << 20)); // the driver's per-frame buffers come from the heap
}

// A buffer freed and allocated again every frame leaves its space on top of the heap instead of
// giving it back and faulting it in again the next frame.
TEST(AllocationPolicy, AFrameBufferFreedOnTopOfTheHeapStaysThere) {
    if (mallinfo2().arena == 0)
        GTEST_SKIP() << "the allocator in use keeps no such statistics (a sanitizer's)";
    UseReturnableLargeAllocations();
    for (int frame = 0; frame < 3; ++frame) {
        kept = std::malloc(3u << 20);
        std::memset(kept, 1, 3u << 20);
        std::free(kept);
        EXPECT_GE(mallinfo2().keepcost, 3u << 20) << "frame " << frame;
    }
}
