/*
 * Finds the format and sample data of a RIFF WAVE file and converts the samples to floats. Open
 * walks the chunks and fills the header, from which Malformed, Readable and Frames answer without
 * touching the file again. ReadFrames then reads blocks at the recorded data offset through the
 * descriptor, which stays open until the next Open or the destructor. Reads give explicit offsets,
 * so no file position is shared between calls.
 */
#include "formats/WavReader.h"

#include "formats/SoundLimits.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::uint16_t TagPcm = 1, TagFloat = 3, TagExtensible = 0xFFFE;
// The extensible size reaches just past the subformat GUID, which takes bytes 24 to 39.
constexpr std::size_t PlainFormatSize = 16, ExtensibleFormatSize = 40;
// The last 14 bytes of the subformat GUID of every format that has a two-byte tag.
constexpr unsigned char SubformatSuffix[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                               0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
// Float samples beyond this are damage, not sound; the bound keeps the resampler's sums finite.
constexpr double MaxFloatSample = 1e9;

std::uint16_t Le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t Le32(const unsigned char* p) {
    // The top byte is made unsigned before the shift, since a value of 128 or more would otherwise
    // run into the sign bit of an int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Other pairs, such as 12-bit integers or 16-bit floats, give Other, which makes Readable false.
WavReader::Encoding EncodingOf(std::uint16_t tag, int bits) {
    if (tag == TagPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32))
        return WavReader::Encoding::Integer;
    if (tag == TagFloat && (bits == 32 || bits == 64))
        return WavReader::Encoding::Float;
    return WavReader::Encoding::Other;
}

float FiniteSample(double value) {
    // NaN is handled first because it compares false with both bounds and clamp would let it
    // through; infinities become plus or minus the limit.
    if (std::isnan(value))
        return 0;
    return static_cast<float>(std::clamp(value, -MaxFloatSample, MaxFloatSample));
}

// One sample of `bytes` bytes in the given encoding, as a float.
float Sample(const unsigned char* p, int bytes, WavReader::Encoding encoding) {
    if (encoding == WavReader::Encoding::Float) {
        if (bytes == 4) {
            float value;
            // The bytes are copied because p need not be aligned for a float or a double.
            std::memcpy(&value, p, 4);
            return FiniteSample(value);
        }
        double value;
        std::memcpy(&value, p, 8);
        return FiniteSample(value);
    }
    switch (bytes) {
    case 1:
        // Eight-bit samples are unsigned with silence at 128: 0 gives -1 and 255 gives 127/128.
        return static_cast<float>(p[0] - 128) * (1.0f / 128);
    case 2:
        return static_cast<float>(static_cast<std::int16_t>(Le16(p))) * (1.0f / 32768);
    case 3: {
        std::int32_t value = p[0] | (p[1] << 8) | (p[2] << 16);
        // Extends the sign from bit 23: the bytes FF FF FF read as 16777215, and subtracting
        // 16777216 gives -1.
        if (value & 0x800000)
            value -= 0x1000000;
        return static_cast<float>(value) * (1.0f / 8388608);
    }
    default:
        // Only four-byte integers get here, as EncodingOf admits no other width. A float cannot
        // hold all 32 bits, so the largest value rounds to exactly 1.
        return static_cast<float>(static_cast<std::int32_t>(Le32(p))) * (1.0f / 2147483648.0f);
    }
}

// Chunk ids are four printable ASCII characters.
bool ChunkId(const unsigned char* id) {
    return std::all_of(id, id + 4, [](unsigned char c) { return c >= 0x20 && c <= 0x7E; });
}

} // namespace

WavReader::~WavReader() {
    if (fd >= 0)
        close(fd);
}

// Succeeds only when the whole size was read: short reads continue, interrupted ones are retried,
// and an error or the end of the file returns false with the buffer possibly part filled.
bool WavReader::ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const {
    auto* out = static_cast<unsigned char*>(buffer);
    while (size > 0) {
        ssize_t n = pread(fd, out, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        out += n;
        offset += static_cast<std::uint64_t>(n);
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Reads the plain part of a format chunk and, for the extensible format, its subformat.
bool WavReader::ReadFormat(std::uint64_t offset, std::uint32_t size) {
    unsigned char f[ExtensibleFormatSize];
    // Bytes past the extensible size are ignored, and a chunk between the two sizes is read only
    // as far as it goes.
    std::size_t wanted = std::min<std::size_t>(size, sizeof f);
    if (size < PlainFormatSize || offset + wanted > fileSize || !ReadAt(offset, f, wanted))
        return false;
    head.formatTag = Le16(f);
    head.channels = Le16(f + 2);
    head.sampleRate = Le32(f + 4);
    head.byteRate = Le32(f + 8);
    head.blockAlign = Le16(f + 12);
    head.bitsPerSample = Le16(f + 14);
    // The length test must come first, because the later bytes of f are unset after a shorter
    // read. If any condition fails, the tag stays extensible and the encoding becomes Other.
    if (head.formatTag == TagExtensible && wanted == ExtensibleFormatSize && Le16(f + 16) >= 22 &&
        std::memcmp(f + 26, SubformatSuffix, sizeof SubformatSuffix) == 0)
        head.formatTag = Le16(f + 24);
    head.encoding = EncodingOf(head.formatTag, head.bitsPerSample);
    return true;
}

WavReader::Walk WavReader::Open(const std::string& diskPath) {
    if (fd >= 0)
        close(fd);
    // Clears the previous file's header, so a failed Open leaves no old format behind.
    head = Header{};
    // Non-blocking, so that opening a pipe with no writer returns at once; fstat then refuses it.
    fd = open(diskPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    struct stat info;
    if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return Walk::NoFile;
    fileSize = static_cast<std::uint64_t>(info.st_size);
    unsigned char riff[12];
    std::size_t got = static_cast<std::size_t>(std::min<std::uint64_t>(fileSize, sizeof riff));
    // A file too short for the full header is still checked for its first four bytes: "RIFF"
    // followed by too little is Damaged, anything else is NotWave.
    if (got < 4 || !ReadAt(0, riff, got) || std::memcmp(riff, "RIFF", 4) != 0)
        return Walk::NotWave;
    if (got < sizeof riff)
        return Walk::Damaged;
    if (std::memcmp(riff + 8, "WAVE", 4) != 0)
        return Walk::NotWave;
    bool haveFormat = false;
    // Each step moves past at least a chunk header, so the walk ends at the end of the file.
    for (std::uint64_t at = sizeof riff; at + 8 <= fileSize;) {
        unsigned char chunk[8];
        if (!ReadAt(at, chunk, 8))
            return Walk::Damaged;
        std::uint32_t size = Le32(chunk + 4);
        std::uint64_t body = at + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (!ReadFormat(body, size))
                return Walk::Damaged;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Without a format the data cannot be interpreted, so the format chunk must come
            // first; if there are several, the last one before the data counts.
            if (!haveFormat)
                return Walk::Damaged;
            head.dataOffset = body;
            // The loop condition guarantees body is at most fileSize, so the subtraction cannot
            // wrap. A declared size larger than the rest of the file is cut to that rest.
            head.dataBytes = std::min<std::uint64_t>(size, fileSize - body);
            return Walk::Found;
        }
        at = NextChunk(body, size);
    }
    return Walk::Damaged;
}

// A chunk of odd size is followed by a pad byte, which many tools leave out. The next chunk
// starts after the pad unless no chunk starts there but one starts right after the body.
std::uint64_t WavReader::NextChunk(std::uint64_t body, std::uint32_t size) const {
    std::uint64_t unpadded = body + size;
    if (!(size & 1))
        return unpadded;
    unsigned char id[5];
    // With fewer than four bytes left no id can follow, so the pad is assumed.
    if (unpadded + 4 > fileSize ||
        !ReadAt(unpadded, id, static_cast<std::size_t>(std::min<std::uint64_t>(5, fileSize - unpadded))))
        return unpadded + 1;
    // If the body ends at 51 and "data" starts at 52, the last four bytes form an id and 52 is
    // returned. If "data" starts at 51 and its size begins with a zero byte, they do not, and 51
    // is returned. When both positions look like ids, the pad wins.
    bool padded = unpadded + 5 <= fileSize && ChunkId(id + 1);
    return padded || !ChunkId(id) ? unpadded + 1 : unpadded;
}

bool WavReader::Malformed() const {
    if (head.channels <= 0 || head.channels > SoundLimits::MaxSourceChannels ||
        head.sampleRate < static_cast<std::uint32_t>(SoundLimits::MinSourceRate) ||
        head.sampleRate > static_cast<std::uint32_t>(SoundLimits::MaxSourceRate))
        return true;
    // The block size is checked only for encodings read here, since compressed formats define
    // blocks differently. Stereo 16-bit data must declare 2 * 2 = 4 bytes.
    return head.encoding != Encoding::Other && head.blockAlign != head.channels * (head.bitsPerSample / 8);
}

std::uint64_t WavReader::Frames() const {
    // The division drops a partial last frame: 10 bytes in blocks of 4 are 2 frames.
    return head.blockAlign > 0 ? head.dataBytes / static_cast<std::uint64_t>(head.blockAlign) : 0;
}

std::size_t WavReader::ReadFrames(std::size_t count, std::vector<float>& out) {
    out.clear();
    if (!Readable())
        return 0;
    // The cap comes before the allocations, so an oversized request cannot reserve more than the
    // file's data calls for.
    count = static_cast<std::size_t>(std::min<std::uint64_t>(count, Frames()));
    const auto frameBytes = static_cast<std::size_t>(head.blockAlign);
    const int sampleBytes = head.bitsPerSample / 8;
    // Blocks stay within 64 KiB: 16-bit stereo takes 16384 frames at a time.
    const std::size_t framesPerRead = std::max<std::size_t>(1, 65536 / frameBytes);
    std::vector<unsigned char> buffer(std::min(count, framesPerRead) * frameBytes);
    out.reserve(count * static_cast<std::size_t>(head.channels));
    std::size_t done = 0;
    while (done < count) {
        std::size_t frames = std::min(count - done, framesPerRead);
        // A block that fails is dropped whole, so done counts only frames that were fully read and
        // converted.
        if (!ReadAt(head.dataOffset + done * frameBytes, buffer.data(), frames * frameBytes))
            break;
        std::size_t samples = frames * static_cast<std::size_t>(head.channels);
        for (std::size_t i = 0; i < samples; ++i)
            out.push_back(Sample(buffer.data() + i * sampleBytes, sampleBytes, head.encoding));
        done += frames;
    }
    out.resize(done * static_cast<std::size_t>(head.channels));
    return done;
}
