/*
 * Packs decoded stereo floats into 16-bit samples and drops the second channel when both round to
 * the same values throughout.
 */
#include "platform/mixing/SoundBuffer.h"

#include <algorithm>
#include <cmath>

namespace {

std::int16_t ToSample(float value) {
    long scaled = std::lround(static_cast<double>(value) * 32768.0);
    // The clamp catches full scale: 1.0 scales to 32768, one past the largest sample, and becomes
    // 32767.
    return static_cast<std::int16_t>(std::clamp<long>(scaled, -32768, 32767));
}

} // namespace

void SoundBuffer::StoreStereo(const std::vector<float>& stereo) {
    frames = stereo.size() / 2;
    bool same = true;
    for (std::size_t i = 0; i < frames && same; ++i)
        same = ToSample(stereo[2 * i]) == ToSample(stereo[2 * i + 1]);
    channels = same ? 1 : 2;
    samples.resize(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = ToSample(stereo[same ? 2 * i : i]);
    samples.shrink_to_fit();
}
