#include "platform/sdl/ImageDecoder.h"

#include "platform/DdsReader.h"
#include "platform/RegularFile.h"

#include <cstring>
#include <limits>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
// Textures are PNG or DDS. Without this, bytes in no known format are tried as TGA, which has no
// magic word: a few garbage bytes then declare a huge image that takes minutes to fill.
#define STBI_ONLY_PNG
#include <stb_image.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

// The PNG decoder sizes its buffer from a chunk's declared length before reading the chunk, so
// a few hundred bytes declaring a 1.5 GB chunk would allocate that much. Every chunk must lie
// inside the bytes at hand.
bool ImageDecoder::PngChunksFit(const std::uint8_t* data, std::size_t size) {
    if (size < 8)
        return false;
    for (std::size_t at = 8; at + 8 <= size;) {
        std::uint32_t length = static_cast<std::uint32_t>(data[at]) << 24 | data[at + 1] << 16 |
                               data[at + 2] << 8 | data[at + 3];
        if (length > size - at - 8)
            return false;
        if (std::memcmp(data + at + 4, "IEND", 4) == 0)
            return true;
        at += 12 + static_cast<std::size_t>(length);
        if (at >= size)
            return true;
    }
    return false; // ends inside a chunk header
}

bool ImageDecoder::DecodeFile(const std::string& diskPath, std::vector<std::uint8_t>& rgba, int& width,
                              int& height) {
    std::vector<std::uint8_t> bytes;
    if (!ReadRegularFile(diskPath, bytes))
        return false;
    return DecodeMemory(bytes.data(), bytes.size(), rgba, width, height);
}

bool ImageDecoder::DecodeMemory(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& rgba,
                                int& width, int& height) {
    if (!data || size == 0)
        return false;
    if (DdsReader::IsDds(data, size))
        return DdsReader::Decode(data, size, rgba, width, height);
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max()) || !PngChunksFit(data, size))
        return false;
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (!pixels)
        return false;
    if (w <= 0 || h <= 0 || w > DdsReader::MaxSide || h > DdsReader::MaxSide) {
        stbi_image_free(pixels);
        return false;
    }
    rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    width = w;
    height = h;
    return true;
}

bool ImageDecoder::WritePng(const std::string& diskPath, const std::uint8_t* rgba, int width, int height) {
    return stbi_write_png(diskPath.c_str(), width, height, 4, rgba, width * 4) != 0;
}
