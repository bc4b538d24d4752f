#pragma once

// Makes every block of 4 MB or more (the largest decoded images and their textures) a mapping of
// its own, given back to the system when freed. By default the C library raises that threshold to
// the largest block freed so far, after which such blocks come from the heap, and the heap stays
// as large as its highest use: a level's decode buffers would stay resident for the whole game.
// Call once at start, before anything large is allocated.
void UseReturnableLargeAllocations();
