#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "formats/TextureLimits.h"

// Decodes the top image of a DDS file to RGBA bytes (rows top first): 32-bit uncompressed
// (by its channel masks), DXT1, DXT3 and DXT5. Anything else, and any file whose header
// promises more data than it holds, decodes to nothing. So does an image wider or taller than
// `maxSide`, refused from its header before anything is allocated.
class DdsReader {
public:
    // The largest width or height accepted.
    static constexpr int MaxSide = TextureLimits::MaxSide;

    static bool IsDds(const std::uint8_t* data, std::size_t size);
    static bool Decode(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& rgba,
                       int& width, int& height, int maxSide = MaxSide);
};
