#pragma once

// No texture of the game comes near this side; a larger one is refused before it is decoded
// (a 1 MB PNG declaring 16384 x 16384 would take 1 GB and seconds) and draws as a missing
// texture. A device that holds less lowers the limit further.
struct TextureLimits {
    static constexpr int MaxSide = 8192;
};
