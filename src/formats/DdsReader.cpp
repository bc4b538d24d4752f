/*
 * Turns a DDS file held in memory into RGBA bytes. Decode checks the signature, header size, image
 * size, pixel format and amount of data, and only then hands the pixels to the uncompressed or the
 * block decoder. The helpers do not check the bounds of their source, so they rely on those checks
 * having passed.
 */
#include "formats/DdsReader.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t HeaderEnd = 128; // "DDS " and the 124-byte header
constexpr std::uint32_t PixelFormatFourCC = 0x4, PixelFormatRgb = 0x40;

// Builds the value from little-endian bytes, so neither the host's byte order nor alignment
// matters. The top byte is widened first because shifting it as an int could reach the sign bit.
std::uint32_t Read32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t Read16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t FourCC(const char* s) {
    return Read32(reinterpret_cast<const std::uint8_t*>(s));
}

// A channel from a masked pixel, scaled to 0..255; `missing` when the mask is empty.
std::uint8_t Channel(std::uint32_t pixel, std::uint32_t mask, std::uint8_t missing) {
    if (mask == 0)
        return missing;
    int shift = 0;
    // Ends only because the mask is known to be nonzero here.
    while (!((mask >> shift) & 1))
        ++shift;
    std::uint64_t max = mask >> shift;
    std::uint64_t value = (pixel & mask) >> shift;
    // Adding max / 2 rounds to nearest: 16 under a 5-bit mask gives (4080 + 15) / 31 = 132.
    return static_cast<std::uint8_t>((value * 255 + max / 2) / max);
}

// Expands by truncating division, so a 5-bit 16 gives 4080 / 31 = 131.
void Color565(std::uint16_t c, int out[3]) {
    out[0] = ((c >> 11) & 31) * 255 / 31;
    out[1] = ((c >> 5) & 63) * 255 / 63;
    out[2] = (c & 31) * 255 / 31;
}

// The 16 colours of a colour block; alpha 0 marks the transparent entry of 3-colour DXT1.
void DecodeColorBlock(const std::uint8_t* block, bool allowThreeColor, std::uint8_t out[16][4]) {
    std::uint16_t c0 = Read16(block), c1 = Read16(block + 2);
    int p[4][4];
    Color565(c0, p[0]);
    Color565(c1, p[1]);
    p[0][3] = p[1][3] = 255;
    // The order of the raw 16-bit endpoints selects the mode, but only for DXT1; the other formats
    // use four colours whatever the order.
    if (c0 > c1 || !allowThreeColor) {
        for (int k = 0; k < 3; ++k) {
            p[2][k] = (2 * p[0][k] + p[1][k]) / 3;
            p[3][k] = (p[0][k] + 2 * p[1][k]) / 3;
        }
        p[2][3] = p[3][3] = 255;
    } else {
        for (int k = 0; k < 3; ++k) {
            p[2][k] = (p[0][k] + p[1][k]) / 2;
            p[3][k] = 0;
        }
        p[2][3] = 255;
        p[3][3] = 0;
    }
    std::uint32_t indices = Read32(block + 4);
    for (int i = 0; i < 16; ++i) {
        // Two bits per texel, with texel 0 in the lowest bits.
        int idx = (indices >> (2 * i)) & 3;
        for (int k = 0; k < 4; ++k)
            out[i][k] = static_cast<std::uint8_t>(p[idx][k]);
    }
}

void DecodeExplicitAlpha(const std::uint8_t* block, std::uint8_t out[16][4]) {
    for (int i = 0; i < 16; ++i) {
        // Two texels share a byte, low nibble first; times 17 maps 0..15 exactly onto 0..255.
        int nibble = (block[i / 2] >> ((i % 2) * 4)) & 15;
        out[i][3] = static_cast<std::uint8_t>(nibble * 17);
    }
}

void DecodeInterpolatedAlpha(const std::uint8_t* block, std::uint8_t out[16][4]) {
    int a[8];
    a[0] = block[0];
    a[1] = block[1];
    // Endpoints 210 and 70 give a[2] = (6 * 210 + 70) / 7 = 190. In the other order only four
    // values are blended, and the last two are fixed at 0 and 255.
    if (a[0] > a[1]) {
        for (int i = 1; i < 7; ++i)
            a[i + 1] = ((7 - i) * a[0] + i * a[1]) / 7;
    } else {
        for (int i = 1; i < 5; ++i)
            a[i + 1] = ((5 - i) * a[0] + i * a[1]) / 5;
        a[6] = 0;
        a[7] = 255;
    }
    // Some of the sixteen 3-bit indices cross byte borders, so all 48 bits are gathered before any
    // is extracted.
    std::uint64_t bits = 0;
    for (int i = 0; i < 6; ++i)
        bits |= static_cast<std::uint64_t>(block[2 + i]) << (8 * i);
    for (int i = 0; i < 16; ++i)
        out[i][3] = static_cast<std::uint8_t>(a[(bits >> (3 * i)) & 7]);
}

enum class Format { None, Rgba32, Dxt1, Dxt3, Dxt5 };

Format FormatOf(const std::uint8_t* header) {
    std::uint32_t flags = Read32(header + 80);
    if (flags & PixelFormatFourCC) {
        std::uint32_t cc = Read32(header + 84);
        if (cc == FourCC("DXT1"))
            return Format::Dxt1;
        if (cc == FourCC("DXT3"))
            return Format::Dxt3;
        if (cc == FourCC("DXT5"))
            return Format::Dxt5;
        return Format::None;
    }
    if ((flags & PixelFormatRgb) && Read32(header + 88) == 32)
        return Format::Rgba32;
    return Format::None;
}

void DecodeUncompressed(const std::uint8_t* src, const std::uint8_t* header, int w, int h,
                        std::vector<std::uint8_t>& rgba) {
    std::uint32_t masks[4] = {Read32(header + 92), Read32(header + 96), Read32(header + 100),
                              Read32(header + 104)};
    std::size_t count = static_cast<std::size_t>(w) * h;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t pixel = Read32(src + 4 * i);
        for (int k = 0; k < 4; ++k)
            rgba[4 * i + k] = Channel(pixel, masks[k], k == 3 ? 255 : 0);
    }
}

void DecodeBlocks(const std::uint8_t* src, Format format, int w, int h, std::vector<std::uint8_t>& rgba) {
    // Rounds up, so a width of 5 takes 2 blocks; texels beyond the image edge are dropped below.
    int blocksX = (w + 3) / 4, blocksY = (h + 3) / 4;
    std::size_t blockSize = format == Format::Dxt1 ? 8 : 16;
    std::uint8_t texels[16][4];
    for (int by = 0; by < blocksY; ++by)
        for (int bx = 0; bx < blocksX; ++bx) {
            const std::uint8_t* block = src + (static_cast<std::size_t>(by) * blocksX + bx) * blockSize;
            if (format == Format::Dxt1) {
                DecodeColorBlock(block, true, texels);
            } else {
                // The alpha half comes first in the block, but colour must be decoded first: it
                // writes all four channels and would overwrite the alpha.
                DecodeColorBlock(block + 8, false, texels);
                if (format == Format::Dxt3)
                    DecodeExplicitAlpha(block, texels);
                else
                    DecodeInterpolatedAlpha(block, texels);
            }
            for (int i = 0; i < 16; ++i) {
                int x = bx * 4 + i % 4, y = by * 4 + i / 4;
                if (x < w && y < h)
                    std::memcpy(&rgba[(static_cast<std::size_t>(y) * w + x) * 4], texels[i], 4);
            }
        }
}

} // namespace

bool DdsReader::IsDds(const std::uint8_t* data, std::size_t size) {
    return data && size >= 4 && std::memcmp(data, "DDS ", 4) == 0;
}

bool DdsReader::Decode(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& rgba,
                       int& width, int& height, int maxSide) {
    // The size is tested before the header field is read, so a short file is refused without
    // reading past its end.
    if (!IsDds(data, size) || size < HeaderEnd || Read32(data + 4) != 124)
        return false;
    std::uint32_t h = Read32(data + 12), w = Read32(data + 16);
    // A negative maxSide becomes 0, which refuses every image.
    const auto limit = static_cast<std::uint32_t>(std::max(0, std::min(maxSide, MaxSide)));
    if (w == 0 || h == 0 || w > limit || h > limit)
        return false;
    Format format = FormatOf(data);
    if (format == Format::None)
        return false;
    std::uint64_t needed;
    if (format == Format::Rgba32)
        needed = static_cast<std::uint64_t>(w) * h * 4;
    else
        needed = static_cast<std::uint64_t>((w + 3) / 4) * ((h + 3) / 4) * (format == Format::Dxt1 ? 8 : 16);
    // The subtraction cannot wrap, since size is at least HeaderEnd here. A 5 by 5 DXT1 image
    // needs 2 * 2 * 8 = 32 bytes.
    if (needed > size - HeaderEnd)
        return false;
    // The outputs are first written here, so a refused file leaves the caller's values unchanged.
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
    if (format == Format::Rgba32)
        DecodeUncompressed(data + HeaderEnd, data, width, height, rgba);
    else
        DecodeBlocks(data + HeaderEnd, format, width, height, rgba);
    return true;
}
