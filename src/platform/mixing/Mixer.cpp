/*
 * Mixes a fixed table of voices into stereo while another thread starts, stops and adjusts them.
 * Control calls edit the control table under the lock. Mix copies that table into a snapshot,
 * mixes without the lock, then reports under the lock which voices ended. Generation numbers tie
 * the two sides together, so the end of an old sound cannot end a newer one on the same voice.
 * Counters of started and finished mixes decide when a retired sound can be freed.
 */
#include "platform/mixing/Mixer.h"

#include <algorithm>
#include <limits>

namespace {
// Marks a retired sound that was not yet found free of voices.
constexpr std::uint64_t NotYet = std::numeric_limits<std::uint64_t>::max();

ChannelHandle MakeHandle(std::size_t voice, std::uint32_t generation) {
    // Generation in the upper half, voice + 1 in the lower, so a handle is never 0: voice 2 with
    // generation 5 gives 0x0000000500000003.
    return (static_cast<ChannelHandle>(generation) << 32) | static_cast<ChannelHandle>(voice + 1);
}
} // namespace

Mixer::Mixer(int voices)
    : control(static_cast<std::size_t>(std::max(voices, 0))), playback(control.size()),
      snapshot(control.size()) {}

// The caller must hold the lock, and out is set only on success.
int Mixer::Find(ChannelHandle channel, Control*& out) {
    std::uint64_t voice = channel & 0xffffffffu;
    if (voice == 0 || voice > control.size())
        return AUDIO_ERR_INVALID_HANDLE;
    Control& c = control[static_cast<std::size_t>(voice - 1)];
    // Tested before Live, so a handle whose voice went to a later sound reports "stolen", while
    // one whose sound merely ended or was stopped reports "invalid".
    if (c.generation != static_cast<std::uint32_t>(channel >> 32))
        return AUDIO_ERR_CHANNEL_STOLEN;
    if (!Live(c))
        return AUDIO_ERR_INVALID_HANDLE;
    out = &c;
    return AUDIO_OK;
}

// A new voice has full volume and loop count -1, so it repeats until SetLoopCount says otherwise.
// On failure out is 0.
int Mixer::Start(const SoundBuffer* sound, bool paused, ChannelHandle& out) {
    out = 0;
    if (!sound || sound->frames == 0)
        return AUDIO_ERR_INVALID_HANDLE;
    std::lock_guard<std::mutex> guard(lock);
    auto free = std::find_if(control.begin(), control.end(), [](const Control& c) { return !Live(c); });
    if (free == control.end())
        return AUDIO_ERR_NO_FREE_CHANNEL;
    std::uint32_t generation = nextGeneration++;
    // 0 is skipped on wrap-around: it is the starting generation of the control and playback
    // entries, so a sound given 0 could look finished or already known.
    if (nextGeneration == 0)
        nextGeneration = 1;
    *free =
        Control{sound, generation, free->finishedGeneration, free->loopSerial + 1, -1, 1.0f, paused, true};
    out = MakeHandle(static_cast<std::size_t>(free - control.begin()), generation);
    return AUDIO_OK;
}

// Runs the change or the reading on the channel's voice under the lock, when the handle still names
// a playing voice; the result says why not otherwise.
template <typename Use> int Mixer::WithChannel(ChannelHandle channel, Use use) {
    std::lock_guard<std::mutex> guard(lock);
    Control* c = nullptr;
    int result = Find(channel, c);
    if (result == AUDIO_OK)
        use(*c);
    return result;
}

int Mixer::SetLoopCount(ChannelHandle channel, int count) {
    return WithChannel(channel, [&](Control& c) {
        // Counts the repeats after the current pass: 0 ends with it, 2 plays two more, -1 never
        // ends.
        c.loopCount = count < 0 ? -1 : count;
        // Tells the output thread that the count was set anew, even to the same number.
        ++c.loopSerial;
    });
}

int Mixer::IsPlaying(ChannelHandle channel, bool& playing) {
    // Nothing to do on the voice: finding it is the answer.
    int result = WithChannel(channel, [](Control&) {});
    playing = result == AUDIO_OK;
    return result;
}

int Mixer::SetVolume(ChannelHandle channel, float volume) {
    return WithChannel(channel, [&](Control& c) {
        c.volume = volume > 0 ? std::min(volume, 1.0f) : 0.0f; // also maps NaN to 0
    });
}

int Mixer::GetVolume(ChannelHandle channel, float& volume) {
    return WithChannel(channel, [&](Control& c) { volume = c.volume; });
}

int Mixer::SetPaused(ChannelHandle channel, bool paused) {
    return WithChannel(channel, [&](Control& c) { c.paused = paused; });
}

int Mixer::GetPaused(ChannelHandle channel, bool& paused) {
    return WithChannel(channel, [&](Control& c) { paused = c.paused; });
}

int Mixer::Stop(ChannelHandle channel) {
    return WithChannel(channel, [](Control& c) { c.active = false; });
}

void Mixer::StopAll() {
    std::lock_guard<std::mutex> guard(lock);
    for (Control& c : control)
        c.active = false;
}

void Mixer::Retire(std::unique_ptr<SoundBuffer> sound) {
    if (!sound)
        return;
    std::lock_guard<std::mutex> guard(lock);
    // CollectLocked replaces the mark at once when no voice plays the sound.
    retired.push_back({std::move(sound), NotYet});
    CollectLocked();
}

void Mixer::Collect() {
    std::lock_guard<std::mutex> guard(lock);
    CollectLocked();
}

std::size_t Mixer::RetiredCount() {
    std::lock_guard<std::mutex> guard(lock);
    return retired.size();
}

void Mixer::CollectLocked() {
    for (Retired& r : retired) {
        bool played = std::any_of(control.begin(), control.end(),
                                  [&](const Control& c) { return Live(c) && c.sound == r.sound.get(); });
        if (played)
            r.safeAfter = NotYet;
        else if (r.safeAfter == NotYet)
            r.safeAfter = mixesStarted; // a mix that started before now may still read it
    }
    std::erase_if(retired,
                  [&](const Retired& r) { return r.safeAfter != NotYet && mixesFinished >= r.safeAfter; });
}

std::uint64_t Mixer::TakeSnapshot() {
    std::lock_guard<std::mutex> guard(lock);
    for (std::size_t i = 0; i < control.size(); ++i) {
        const Control& c = control[i];
        Playback& p = playback[i];
        // A new generation means a new sound on this voice, so it starts at frame 0.
        if (p.generation != c.generation)
            p = Playback{c.generation, c.loopSerial, 0, c.loopCount, false};
        else if (p.loopSerial != c.loopSerial) {
            // Only the loop count changed: the position stays and the count starts over.
            p.loopSerial = c.loopSerial;
            p.loopsLeft = c.loopCount;
        }
        // The finished flag keeps an ended voice silent even if SetLoopCount came between its end
        // and WriteBack.
        snapshot[i] = Snapshot{c.sound, c.volume, c.active && !c.paused && !p.finished};
    }
    // Counted under the same lock as the copy, so CollectLocked cannot miss a mix that holds a
    // sound's pointer.
    return ++mixesStarted;
}

void Mixer::WriteBack(std::uint64_t mix) {
    std::lock_guard<std::mutex> guard(lock);
    for (std::size_t i = 0; i < control.size(); ++i) {
        if (playback[i].finished)
            control[i].finishedGeneration = playback[i].generation;
    }
    mixesFinished = mix;
}

// Adds n frames of one or two channels at the gain to the stereo output; one channel goes to both.
void Mixer::AddFrames(const std::int16_t* src, std::size_t channels, float gain, float* dst, std::size_t n) {
    if (channels == 1) {
        for (std::size_t k = 0; k < n; ++k) {
            float value = src[k] * gain;
            dst[2 * k] += value;
            dst[2 * k + 1] += value;
        }
        return;
    }
    for (std::size_t k = 0; k < n * Channels; ++k)
        dst[k] += src[k] * gain;
}

void Mixer::MixVoice(std::size_t voice, float* out, std::size_t frames) {
    const Snapshot& s = snapshot[voice];
    Playback& p = playback[voice];
    const SoundBuffer& sound = *s.sound;
    const std::size_t channels = sound.channels == 1 ? 1 : 2;
    // Without an output, or with samples that don't fit the format, the voice still advances in
    // silence and ends on time.
    bool hasSamples = out && (sound.channels == 1 || sound.channels == 2) &&
                      sound.samples.size() >= sound.frames * channels;
    const float gain = s.volume * SoundBuffer::SampleScale;
    std::size_t done = 0;
    while (done < frames && !p.finished) {
        // A run stops at the end of the block or of the sound: for 100 frames from position 40 of
        // a looping 60-frame sound the runs are 20, 60 and 20. Start refuses empty sounds, which
        // would make n 0 here and never finish when looping.
        std::size_t n = std::min(frames - done, sound.frames - p.position);
        if (hasSamples)
            AddFrames(sound.samples.data() + p.position * channels, channels, gain, out + done * Channels, n);
        p.position += n;
        done += n;
        if (p.position < sound.frames)
            continue;
        // 0 ends the voice, a positive count is used up by one, and a negative one is left alone
        // and loops for ever.
        if (p.loopsLeft == 0) {
            p.finished = true;
        } else {
            if (p.loopsLeft > 0)
                --p.loopsLeft;
            p.position = 0;
        }
    }
}

void Mixer::Mix(float* out, std::size_t frames) {
    std::uint64_t mix = TakeSnapshot();
    if (out)
        std::fill(out, out + frames * Channels, 0.0f);
    for (std::size_t i = 0; i < snapshot.size(); ++i) {
        if (snapshot[i].playing && snapshot[i].sound)
            MixVoice(i, out, frames);
    }
    if (out) {
        // Clamped after all voices are added, so a voice of opposite sign can still bring a loud
        // sum back into range; 0.8 + 0.7 becomes 1.
        for (std::size_t k = 0; k < frames * Channels; ++k)
            out[k] = std::clamp(out[k], -1.0f, 1.0f);
    }
    // Comes last: from here on CollectLocked may free sounds that this mix was reading.
    WriteBack(mix);
}
