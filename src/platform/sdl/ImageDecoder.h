#pragma once
#include "formats/TextureLimits.h"

#include <cstdint>
#include <string>
#include <vector>

// Reads an image file to RGBA bytes, rows top first. The format is recognised from the
// content: DDS by its magic word, PNG by its signature; anything else is not an image. An image
// wider or taller than `maxSide` (at most TextureLimits::MaxSide) is refused from its header,
// before its pixels are decoded or allocated.
class ImageDecoder {
public:
    static bool DecodeFile(const std::string& diskPath, std::vector<std::uint8_t>& rgba, int& width,
                           int& height, int maxSide = TextureLimits::MaxSide);
    static bool DecodeMemory(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& rgba,
                             int& width, int& height, int maxSide = TextureLimits::MaxSide);
    // False when a chunk after the 8-byte signature declares more bytes than follow it.
    static bool PngChunksFit(const std::uint8_t* data, std::size_t size);
    // Writes RGBA bytes (rows top first) as a PNG.
    static bool WritePng(const std::string& diskPath, const std::uint8_t* rgba, int width, int height);
};
