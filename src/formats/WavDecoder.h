#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Decodes the integer and float PCM WAV files that WavReader reads, mono or stereo, into
// interleaved float frames at any rate and for one or two output channels: a mono source feeds
// every output channel, a stereo one is averaged for a mono output. Files it does not decode
// (other kinds of files, compressed WAV data, more channels) are left to another decoder.
class WavDecoder {
public:
    enum class Result {
        Decoded, // out holds the sound
        Refused, // a missing file, or a WAV file that is damaged or holds no frames
        NotMine, // some other format: another decoder may read it
    };

    // At most maxFrames frames are kept; out is empty unless the result is Decoded.
    static Result Decode(const std::string& diskPath, int sampleRate, int channels, std::size_t maxFrames,
                         std::vector<float>& out);
    // The number of frames Decode gives, from the file's header alone.
    static Result Length(const std::string& diskPath, int sampleRate, int channels, std::size_t maxFrames,
                         std::uint64_t& frames);
    // The playing time of the sound Decode gives, in seconds at the file's own rate.
    static Result Seconds(const std::string& diskPath, double& seconds);
};
