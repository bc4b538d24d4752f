/*
 * Turns a WAV file into interleaved float frames at a requested rate and channel count, or reports
 * its length without reading samples. Each entry point first has Classify open the file through a
 * local WavReader and goes on only when that gives Decoded. Decode then works out how many source
 * frames the output needs, reads them, splits them into planes and lets Convert resample and
 * interleave them. Length and Decode share the same frame arithmetic, so their counts agree unless
 * the file changes.
 */
#include "formats/WavDecoder.h"

#include "formats/SincResampler.h"
#include "formats/SoundLimits.h"
#include "formats/WavReader.h"

#include <algorithm>
#include <optional>

namespace {

using Result = WavDecoder::Result;

// Opens the file and decides whether this decoder reads it.
Result Classify(WavReader& reader, const std::string& diskPath, int sampleRate, int channels) {
    switch (reader.Open(diskPath)) {
    case WavReader::Walk::NoFile:
    case WavReader::Walk::Damaged:
        return Result::Refused;
    case WavReader::Walk::NotWave:
        return Result::NotMine;
    case WavReader::Walk::Found:
        break;
    }
    // This comes before the Readable test because Readable is also false for a malformed header,
    // which would then be passed on as NotMine instead of being refused.
    if (reader.Malformed())
        return Result::Refused;
    int source = reader.Declared().channels;
    // A mono source can feed any number of outputs, but stereo is taken only for up to two: stereo
    // to six channels is NotMine.
    bool mapped = source == 1 || (source == 2 && channels <= 2);
    bool rateInRange = sampleRate >= SoundLimits::MinSourceRate && sampleRate <= SoundLimits::MaxSourceRate;
    return reader.Readable() && mapped && rateInRange ? Result::Decoded : Result::NotMine;
}

// The frames of output that `inFrames` source frames give at the requested rate.
std::uint64_t OutputFrames(std::uint64_t inFrames, int sourceRate, int sampleRate) {
    // Equal rates bypass the resampler here just as they do in Decode, so the count is exactly the
    // source's.
    return sourceRate == sampleRate ? inFrames
                                    : SincResampler::OutputFrames(inFrames, sourceRate, sampleRate);
}

// The source's frames as one plane per output channel that differs: one for a mono source or a
// mono output, two for stereo to stereo.
std::vector<std::vector<float>> Planes(std::vector<float>& samples, int source, int channels) {
    std::vector<std::vector<float>> planes;
    if (source == 1) {
        // The mono samples are moved, not copied, so the caller's vector must not be used
        // afterwards.
        planes.push_back(std::move(samples));
        return planes;
    }
    std::size_t frames = samples.size() / 2;
    planes.assign(channels == 1 ? 1 : 2, std::vector<float>(frames));
    for (std::size_t f = 0; f < frames; ++f) {
        float left = samples[2 * f], right = samples[2 * f + 1];
        if (channels == 1) {
            planes[0][f] = (left + right) * 0.5f;
        } else {
            planes[0][f] = left;
            planes[1][f] = right;
        }
    }
    // The interleaved copy is given up before Convert allocates the output, which lowers the peak
    // memory of a long sound.
    samples.clear();
    samples.shrink_to_fit();
    return planes;
}

// Fills each output channel from its plane (a single plane feeds them all), through the
// resampler when there is one.
void Convert(const std::vector<std::vector<float>>& planes, const SincResampler* resampler, int channels,
             std::size_t frames, std::vector<float>& out) {
    const auto stride = static_cast<std::size_t>(channels);
    out.assign(frames * stride, 0.0f);
    if (!resampler) {
        // The index is held at the last plane: with one plane, channels 0 and 1 both read plane 0.
        for (std::size_t f = 0; f < frames; ++f)
            for (std::size_t c = 0; c < stride; ++c)
                out[f * stride + c] = planes[std::min(c, planes.size() - 1)][f];
        return;
    }
    // Plane p starts at slot p and advances by the stride, so the filter runs once per plane; the
    // loop below copies the last result into the remaining channels.
    for (std::size_t p = 0; p < planes.size(); ++p)
        resampler->Process(planes[p].data(), planes[p].size(), out.data() + p, frames, stride);
    for (std::size_t f = 0; f < frames; ++f)
        for (std::size_t c = planes.size(); c < stride; ++c)
            out[f * stride + c] = out[f * stride + planes.size() - 1];
}

} // namespace

Result WavDecoder::Length(const std::string& diskPath, int sampleRate, int channels, std::size_t maxFrames,
                          std::uint64_t& frames) {
    frames = 0;
    WavReader reader;
    Result result = Classify(reader, diskPath, sampleRate, channels);
    if (result != Result::Decoded)
        return result;
    int sourceRate = static_cast<int>(reader.Declared().sampleRate);
    frames = std::min<std::uint64_t>(OutputFrames(reader.Frames(), sourceRate, sampleRate), maxFrames);
    // An empty data chunk and a maxFrames of zero both end here as Refused.
    return frames > 0 ? Result::Decoded : Result::Refused;
}

Result WavDecoder::Seconds(const std::string& diskPath, double& seconds) {
    seconds = 0;
    WavReader reader;
    // The lowest accepted rate and one channel are passed only to satisfy the range and mapping
    // checks; the duration uses the file's own rate.
    Result result = Classify(reader, diskPath, SoundLimits::MinSourceRate, 1);
    if (result != Result::Decoded)
        return result;
    if (reader.Frames() == 0)
        return Result::Refused;
    seconds = static_cast<double>(reader.Frames()) / reader.Declared().sampleRate;
    return Result::Decoded;
}

Result WavDecoder::Decode(const std::string& diskPath, int sampleRate, int channels, std::size_t maxFrames,
                          std::vector<float>& out) {
    out.clear();
    WavReader reader;
    Result result = Classify(reader, diskPath, sampleRate, channels);
    if (result != Result::Decoded)
        return result;
    const int sourceRate = static_cast<int>(reader.Declared().sampleRate);
    std::uint64_t frames =
        std::min<std::uint64_t>(OutputFrames(reader.Frames(), sourceRate, sampleRate), maxFrames);
    // Only the source frames the kept output reads: the same frames, or those under the filter.
    std::optional<SincResampler> resampler;
    std::uint64_t needed = frames;
    if (sourceRate != sampleRate) {
        resampler.emplace(sourceRate, sampleRate);
        // The filter may reach beyond the last source frame, so the request is cut to what the
        // file holds.
        needed = std::min(reader.Frames(), resampler->InputFramesFor(frames));
    }
    std::vector<float> samples;
    std::size_t got = reader.ReadFrames(static_cast<std::size_t>(needed), samples);
    // The output is shortened to match what was read: 100 frames going from 48000 to 24000 Hz
    // leave at most 50.
    if (got < needed) // the file shrank while it was read
        frames = std::min(frames, OutputFrames(got, sourceRate, sampleRate));
    if (frames == 0)
        return Result::Refused;
    Convert(Planes(samples, reader.Declared().channels, channels), resampler ? &*resampler : nullptr,
            channels, static_cast<std::size_t>(frames), out);
    return Result::Decoded;
}
