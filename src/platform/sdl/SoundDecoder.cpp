#include "platform/sdl/SoundDecoder.h"

#include "formats/SoundLimits.h"
#include "formats/WavDecoder.h"
#include "platform/disk/RegularFile.h"
#include "platform/sdl/FfmpegLibrary.h"

namespace {

// The FFmpeg objects of one decode, freed together.
struct DecodeState {
    const FfmpegLibrary& ff;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwrContext* resampler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    int channels = 2;
    // The source format the resampler was set up for.
    int sourceRate = 0, sourceChannels = 0, sourceFormat = -1;
    std::size_t maxFrames = 0;
    std::vector<float>* out = nullptr;

    explicit DecodeState(const FfmpegLibrary& library) : ff(library) {}
    DecodeState(const DecodeState&) = delete;
    DecodeState& operator=(const DecodeState&) = delete;
    ~DecodeState() {
        ff.av_frame_free(&frame);
        ff.av_packet_free(&packet);
        ff.swr_free(&resampler);
        ff.avcodec_free_context(&codec);
        ff.avformat_close_input(&format);
    }

    bool Full() const { return out->size() >= maxFrames * static_cast<std::size_t>(channels); }
};

bool OpenDecoder(DecodeState& s, const std::string& path) {
    const FfmpegLibrary& ff = s.ff;
    if (!IsRegularFile(path) || ff.avformat_open_input(&s.format, path.c_str(), nullptr, nullptr) < 0)
        return false;
    if (ff.avformat_find_stream_info(s.format, nullptr) < 0)
        return false;
    const AVCodec* decoder = nullptr;
    s.stream = ff.av_find_best_stream(s.format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (s.stream < 0 || !decoder)
        return false;
    s.codec = ff.avcodec_alloc_context3(decoder);
    if (!s.codec || ff.avcodec_parameters_to_context(s.codec, s.format->streams[s.stream]->codecpar) < 0)
        return false;
    return ff.avcodec_open2(s.codec, decoder, nullptr) >= 0;
}

constexpr std::size_t MaxFfmpegAllocation = 128u << 20;

// The mix from the source's channels to the output's, as WavDecoder mixes WAV files: mono at full
// level on every output channel, stereo to mono as the average. Empty for the other layouts, which
// keep FFmpeg's own mix (its default puts mono 3 dB down on each side of a stereo output).
std::vector<double> MixMatrix(int sourceChannels, int channels) {
    if (sourceChannels == 1)
        return std::vector<double>(static_cast<std::size_t>(channels), 1.0);
    if (sourceChannels == 2 && channels == 1)
        return {0.5, 0.5};
    return {};
}

bool OpenResampler(DecodeState& s, int sampleRate) {
    const FfmpegLibrary& ff = s.ff;
    if (s.codec->sample_rate < SoundLimits::MinSourceRate ||
        s.codec->sample_rate > SoundLimits::MaxSourceRate || s.codec->ch_layout.nb_channels <= 0 ||
        s.codec->ch_layout.nb_channels > SoundLimits::MaxSourceChannels)
        return false;
    AVChannelLayout in{};
    if (s.codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        ff.av_channel_layout_default(&in, s.codec->ch_layout.nb_channels);
    else if (ff.av_channel_layout_copy(&in, &s.codec->ch_layout) < 0)
        return false;
    AVChannelLayout outLayout{};
    ff.av_channel_layout_default(&outLayout, s.channels);
    int result = ff.swr_alloc_set_opts2(&s.resampler, &outLayout, AV_SAMPLE_FMT_FLT, sampleRate, &in,
                                        s.codec->sample_fmt, s.codec->sample_rate, 0, nullptr);
    ff.av_channel_layout_uninit(&in);
    ff.av_channel_layout_uninit(&outLayout);
    s.sourceRate = s.codec->sample_rate;
    s.sourceChannels = s.codec->ch_layout.nb_channels;
    s.sourceFormat = s.codec->sample_fmt;
    if (result < 0)
        return false;
    std::vector<double> matrix = MixMatrix(s.sourceChannels, s.channels);
    if (!matrix.empty() && ff.swr_set_matrix(s.resampler, matrix.data(), s.sourceChannels) < 0)
        return false;
    return ff.swr_init(s.resampler) >= 0;
}

// Appends the resampled form of a decoded frame (or, with no frame, what the resampler still holds).
// A frame whose format differs from the stream's first (MPEG audio may switch between mono and
// stereo mid-stream) is skipped: the resampler would read planes the frame does not have.
void Convert(DecodeState& s, const AVFrame* frame) {
    if (s.Full())
        return;
    if (frame && (frame->ch_layout.nb_channels != s.sourceChannels || frame->format != s.sourceFormat ||
                  frame->sample_rate != s.sourceRate))
        return;
    int inSamples = frame ? frame->nb_samples : 0;
    int room = s.ff.swr_get_out_samples(s.resampler, inSamples);
    if (room <= 0)
        return;
    // Never more than the frames still wanted; the resampler keeps the rest and is dropped with it.
    std::size_t left = s.maxFrames - s.out->size() / static_cast<std::size_t>(s.channels);
    if (static_cast<std::size_t>(room) > left)
        room = static_cast<int>(left);
    std::size_t old = s.out->size();
    s.out->resize(old + static_cast<std::size_t>(room) * s.channels);
    auto* dst = reinterpret_cast<uint8_t*>(s.out->data() + old);
    const uint8_t** src = frame ? const_cast<const uint8_t**>(frame->extended_data) : nullptr;
    int got = s.ff.swr_convert(s.resampler, &dst, room, src, inSamples);
    s.out->resize(old + static_cast<std::size_t>(got > 0 ? got : 0) * s.channels);
}

void Drain(DecodeState& s) {
    while (s.ff.avcodec_receive_frame(s.codec, s.frame) >= 0) {
        Convert(s, s.frame);
        s.ff.av_frame_unref(s.frame);
    }
}

void DecodeAll(DecodeState& s) {
    while (!s.Full() && s.ff.av_read_frame(s.format, s.packet) >= 0) {
        if (s.packet->stream_index == s.stream && s.ff.avcodec_send_packet(s.codec, s.packet) >= 0)
            Drain(s); // a damaged packet is skipped
        s.ff.av_packet_unref(s.packet);
    }
    s.ff.avcodec_send_packet(s.codec, nullptr);
    Drain(s);
    Convert(s, nullptr);
}

bool DecodeWithFfmpeg(const std::string& diskPath, int sampleRate, int channels, std::vector<float>& out,
                      std::size_t maxFrames) {
    const FfmpegLibrary* ff = FfmpegLibrary::Shared();
    if (!ff)
        return false;
    ff->av_log_set_level(AV_LOG_QUIET);
    // FFmpeg sizes some buffers from the file's own fields before reading them: a 78-byte WAV
    // whose tag chunk declares 2 GB allocated and cleared 2 GB. No sound needs a single buffer
    // this large.
    ff->av_max_alloc(MaxFfmpegAllocation);
    DecodeState s(*ff);
    s.channels = channels;
    s.maxFrames = maxFrames;
    s.out = &out;
    s.packet = ff->av_packet_alloc();
    s.frame = ff->av_frame_alloc();
    if (!s.packet || !s.frame || !OpenDecoder(s, diskPath) || !OpenResampler(s, sampleRate))
        return false;
    DecodeAll(s);
    if (out.size() > maxFrames * static_cast<std::size_t>(channels))
        out.resize(maxFrames * static_cast<std::size_t>(channels));
    out.shrink_to_fit();
    return !out.empty();
}

} // namespace

bool DecodeSoundFile(const std::string& diskPath, int sampleRate, int channels, std::vector<float>& out,
                     std::size_t maxFrames) {
    out.clear();
    if (sampleRate <= 0 || channels <= 0 || maxFrames == 0)
        return false;
    switch (WavDecoder::Decode(diskPath, sampleRate, channels, maxFrames, out)) {
    case WavDecoder::Result::Decoded:
        return true;
    case WavDecoder::Result::Refused:
        return false;
    case WavDecoder::Result::NotMine:
        break;
    }
    return DecodeWithFfmpeg(diskPath, sampleRate, channels, out, maxFrames);
}

double SoundFileDuration(const std::string& diskPath) {
    constexpr int Rate = 8000; // enough to count the length, cheap to hold
    constexpr std::size_t MaxFrames = std::size_t(Rate) * 3600;
    // A WAV file's decoded length follows from its header.
    std::uint64_t frames = 0;
    switch (WavDecoder::Length(diskPath, Rate, 1, MaxFrames, frames)) {
    case WavDecoder::Result::Decoded:
        return static_cast<double>(frames) / Rate;
    case WavDecoder::Result::Refused:
        return 0;
    case WavDecoder::Result::NotMine:
        break;
    }
    std::vector<float> samples;
    if (!DecodeSoundFile(diskPath, Rate, 1, samples, MaxFrames))
        return 0;
    return static_cast<double>(samples.size()) / Rate;
}
