#pragma once
// RIFF WAVE files built byte by byte, written to the build folder for one test and removed after.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>

namespace wav {

inline std::string Le16(std::uint32_t v) {
    return {static_cast<char>(v & 255), static_cast<char>((v >> 8) & 255)};
}

inline std::string Le32(std::uint32_t v) {
    return Le16(v & 0xFFFF) + Le16(v >> 16);
}

inline std::string Float32(float v) {
    std::string s(4, '\0');
    std::memcpy(s.data(), &v, 4);
    return s;
}

inline std::string Float64(double v) {
    std::string s(8, '\0');
    std::memcpy(s.data(), &v, 8);
    return s;
}

// A chunk with its header; `declared` replaces the true size in the header when given. A body
// of odd size is followed by its pad byte.
inline std::string Chunk(const std::string& id, const std::string& body, std::int64_t declared = -1) {
    std::uint32_t size =
        declared >= 0 ? static_cast<std::uint32_t>(declared) : static_cast<std::uint32_t>(body.size());
    return id + Le32(size) + body + (body.size() % 2 ? std::string(1, '\0') : std::string());
}

// The body of a plain format chunk; blockAlign -1 gives the one the samples need.
inline std::string Format(int tag, int channels, std::uint32_t rate, int bits, int blockAlign = -1) {
    int align = blockAlign >= 0 ? blockAlign : channels * bits / 8;
    return Le16(tag) + Le16(channels) + Le32(rate) + Le32(rate * align) + Le16(align) + Le16(bits);
}

// The body of an extensible format chunk whose subformat is the two-byte tag `subformat`.
inline std::string Extensible(int subformat, int channels, std::uint32_t rate, int bits) {
    const unsigned char suffix[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                      0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    return Format(0xFFFE, channels, rate, bits) + Le16(22) + Le16(bits) + Le32(channels == 1 ? 4 : 3) +
           Le16(subformat) + std::string(reinterpret_cast<const char*>(suffix), sizeof suffix);
}

inline std::string Riff(const std::string& chunks) {
    return "RIFF" + Le32(static_cast<std::uint32_t>(chunks.size() + 4)) + "WAVE" + chunks;
}

// A plain PCM or float file: format chunk, then data chunk.
inline std::string File(int tag, int channels, std::uint32_t rate, int bits, const std::string& samples) {
    return Riff(Chunk("fmt ", Format(tag, channels, rate, bits)) + Chunk("data", samples));
}

// A file in the build folder, named after the test and the process, removed at the end.
class ScratchFile {
public:
    ScratchFile(const std::string& name, const std::string& bytes)
        : path(std::string(TALVE_BINARY_DIR) + "/" + name + "-" + std::to_string(getpid()) + ".wav") {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    ~ScratchFile() { std::remove(path.c_str()); }

    const std::string path;
};

} // namespace wav
