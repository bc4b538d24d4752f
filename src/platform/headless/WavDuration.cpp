#include "platform/headless/WavDuration.h"

#include "platform/RegularFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace {
std::uint32_t Le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
} // namespace

double WavDuration(const std::string& diskPath) {
    if (!IsRegularFile(diskPath))
        return 0;
    std::ifstream in(diskPath, std::ios::binary);
    unsigned char header[12];
    if (!in.read(reinterpret_cast<char*>(header), 12) || std::memcmp(header, "RIFF", 4) != 0 ||
        std::memcmp(header + 8, "WAVE", 4) != 0)
        return 0;
    std::uint32_t byteRate = 0;
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), 8)) {
        std::uint32_t size = Le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16))
                return 0;
            byteRate = Le32(fmt + 8);
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (byteRate == 0)
                return 0;
            std::streamoff start = in.tellg();
            in.seekg(0, std::ios::end);
            std::streamoff available = in.tellg() - start;
            std::streamoff bytes = std::min<std::streamoff>(size, available);
            return static_cast<double>(bytes) / byteRate;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
        if (!in)
            return 0;
    }
    return 0;
}
