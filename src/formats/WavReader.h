#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Reads RIFF WAVE files: the walk over the chunks to the sample data, and the samples of integer
// PCM (8-bit unsigned; 16, 24 and 32-bit signed) and IEEE float (32 and 64-bit) data, plain or in
// the extensible format. Every size the file declares is checked against what the file holds
// before anything is read or allocated from it.
class WavReader {
public:
    enum class Walk {
        NoFile,  // missing, not a regular file, or unreadable
        NotWave, // some other kind of file
        Damaged, // a RIFF WAVE file cut short or without a format before its data
        Found,   // the format is read and the data chunk located
    };
    enum class Encoding { Integer, Float, Other };

    // What the "fmt " chunk declares, and where the data chunk lies.
    struct Header {
        std::uint16_t formatTag = 0; // for the extensible format, its subformat's tag when known
        Encoding encoding = Encoding::Other;
        int channels = 0;
        std::uint32_t sampleRate = 0;
        std::uint32_t byteRate = 0;
        int blockAlign = 0;
        int bitsPerSample = 0;
        std::uint64_t dataOffset = 0;
        std::uint64_t dataBytes = 0; // what the data chunk declares, cut to what the file holds
    };

    WavReader() = default;
    WavReader(const WavReader&) = delete;
    WavReader& operator=(const WavReader&) = delete;
    ~WavReader();

    // Opens a file and walks its chunks up to the first data chunk.
    Walk Open(const std::string& diskPath);
    const Header& Declared() const { return head; }

    // The header declares a format no sound has (no channels, or too many; an impossible rate;
    // a block size that does not match its samples).
    bool Malformed() const;
    // The samples are integer or float PCM this reader converts.
    bool Readable() const { return head.encoding != Encoding::Other && !Malformed(); }
    // The whole frames the data chunk holds.
    std::uint64_t Frames() const;
    // Reads the first `count` frames (at most Frames()) as interleaved floats in the file's own
    // channels, integers scaled to -1..1. Returns the frames read, fewer only when the file
    // changes under the reader.
    std::size_t ReadFrames(std::size_t count, std::vector<float>& out);

private:
    bool ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const;
    bool ReadFormat(std::uint64_t offset, std::uint32_t size);
    std::uint64_t NextChunk(std::uint64_t body, std::uint32_t size) const;

    int fd = -1;
    std::uint64_t fileSize = 0;
    Header head;
};
