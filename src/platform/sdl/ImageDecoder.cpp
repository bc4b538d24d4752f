#include "platform/sdl/ImageDecoder.h"

#include "formats/DdsReader.h"
#include "platform/disk/RegularFile.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#ifdef __EMSCRIPTEN__
// The browser build reads only the shipped content and has no libspng: stb_image decodes its
// pictures, once their header has been checked against the size limit.
#define STBI_ONLY_PNG
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#else
#include <spng.h>
#endif

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

#ifdef __EMSCRIPTEN__
bool DecodePng(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& rgba, int& width,
               int& height, int maxSide) {
    int w = 0, h = 0, channels = 0;
    if (size > INT_MAX || !stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &channels) || w <= 0 ||
        h <= 0 || w > maxSide || h > maxSide)
        return false;
    stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (!pixels)
        return false;
    rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    width = w;
    height = h;
    return true;
}
#else
// No chunk of a texture comes near this: the largest is the image data, which encoders split
// into chunks of a few kilobytes to a few megabytes. It also bounds what the decoder keeps of
// the ancillary chunks (text, colour profiles), which may be no less than one chunk.
constexpr std::size_t MaxChunkBytes = 64u << 20;

struct ContextFree {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};

bool DecodePng(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& rgba, int& width,
               int& height, int maxSide) {
    std::unique_ptr<spng_ctx, ContextFree> ctx(spng_ctx_new(0));
    if (!ctx)
        return false;
    const auto side = static_cast<std::uint32_t>(maxSide);
    spng_ihdr ihdr{};
    std::size_t bytes = 0;
    // The limits are in force before the header is read: a larger image fails here.
    if (spng_set_image_limits(ctx.get(), side, side) != 0 ||
        spng_set_chunk_limits(ctx.get(), MaxChunkBytes, MaxChunkBytes) != 0 ||
        spng_set_png_buffer(ctx.get(), data, size) != 0 || spng_get_ihdr(ctx.get(), &ihdr) != 0 ||
        ihdr.width == 0 || ihdr.height == 0 || ihdr.width > side || ihdr.height > side ||
        spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &bytes) != 0 ||
        bytes != static_cast<std::size_t>(ihdr.width) * ihdr.height * 4)
        return false;
    std::vector<std::uint8_t> pixels(bytes);
    if (spng_decode_image(ctx.get(), pixels.data(), bytes, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) != 0)
        return false;
    rgba = std::move(pixels);
    width = static_cast<int>(ihdr.width);
    height = static_cast<int>(ihdr.height);
    return true;
}

#endif

} // namespace

// A chunk's declared length must fit the bytes at hand: a few hundred bytes declaring a 1.5 GB
// chunk are damage, refused before any decoder sizes a buffer from them.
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
                              int& height, int maxSide) {
    std::vector<std::uint8_t> bytes;
    if (!ReadRegularFile(diskPath, bytes))
        return false;
    return DecodeMemory(bytes.data(), bytes.size(), rgba, width, height, maxSide);
}

bool ImageDecoder::DecodeMemory(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& rgba,
                                int& width, int& height, int maxSide) {
    maxSide = std::min(maxSide, TextureLimits::MaxSide);
    if (!data || size == 0 || maxSide <= 0)
        return false;
    if (DdsReader::IsDds(data, size))
        return DdsReader::Decode(data, size, rgba, width, height, maxSide);
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (size < sizeof signature || std::memcmp(data, signature, sizeof signature) != 0 ||
        !PngChunksFit(data, size))
        return false;
    return DecodePng(data, size, rgba, width, height, maxSide);
}

bool ImageDecoder::WritePng(const std::string& diskPath, const std::uint8_t* rgba, int width, int height) {
    return stbi_write_png(diskPath.c_str(), width, height, 4, rgba, width * 4) != 0;
}
