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

// After a 4 MB block is freed the C library would serve every block below 4 MB from the heap,
// where freed space stays resident; with the policy a 300 KB block is still a mapping of its own.
TEST(AllocationPolicy, LargeBlocksStayMappingsAfterALargerOneIsFreed) {
    if (mallinfo2().arena == 0)
        GTEST_SKIP() << "the allocator in use keeps no such statistics (a sanitizer's)";
    UseReturnableLargeAllocations();
    ASSERT_TRUE(MappedOnItsOwn(4u << 20));
    EXPECT_TRUE(MappedOnItsOwn(300u << 10));
    EXPECT_FALSE(MappedOnItsOwn(64u << 10)); // small blocks still come from the heap
}
