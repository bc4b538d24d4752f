#include "platform/sdl/SoundDecoder.h"

#include "platform/RegularFile.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
}

namespace {

// The FFmpeg objects of one decode, freed together.
struct DecodeState {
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

    ~DecodeState() {
        av_frame_free(&frame);
        av_packet_free(&packet);
        swr_free(&resampler);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    bool Full() const { return out->size() >= maxFrames * static_cast<std::size_t>(channels); }
};

bool OpenDecoder(DecodeState& s, const std::string& path) {
    if (!IsRegularFile(path) || avformat_open_input(&s.format, path.c_str(), nullptr, nullptr) < 0)
        return false;
    if (avformat_find_stream_info(s.format, nullptr) < 0)
        return false;
    const AVCodec* decoder = nullptr;
    s.stream = av_find_best_stream(s.format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (s.stream < 0 || !decoder)
        return false;
    s.codec = avcodec_alloc_context3(decoder);
    if (!s.codec || avcodec_parameters_to_context(s.codec, s.format->streams[s.stream]->codecpar) < 0)
        return false;
    return avcodec_open2(s.codec, decoder, nullptr) >= 0;
}

// Rates and channel counts outside these are no real sound: a damaged header that declares
// 500 MHz made the resampler spend seconds and gigabytes on a few bytes, and one that declares
// 1 Hz turned each sample into a second of output.
constexpr int MinSourceRate = 1000;
constexpr std::size_t MaxFfmpegAllocation = 128u << 20;
constexpr int MaxSourceRate = 768000;
constexpr int MaxSourceChannels = 64;

bool OpenResampler(DecodeState& s, int sampleRate) {
    if (s.codec->sample_rate < MinSourceRate || s.codec->sample_rate > MaxSourceRate ||
        s.codec->ch_layout.nb_channels <= 0 || s.codec->ch_layout.nb_channels > MaxSourceChannels)
        return false;
    AVChannelLayout in{};
    if (s.codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&in, s.codec->ch_layout.nb_channels);
    else if (av_channel_layout_copy(&in, &s.codec->ch_layout) < 0)
        return false;
    AVChannelLayout outLayout{};
    av_channel_layout_default(&outLayout, s.channels);
    int result = swr_alloc_set_opts2(&s.resampler, &outLayout, AV_SAMPLE_FMT_FLT, sampleRate, &in,
                                     s.codec->sample_fmt, s.codec->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&in);
    av_channel_layout_uninit(&outLayout);
    s.sourceRate = s.codec->sample_rate;
    s.sourceChannels = s.codec->ch_layout.nb_channels;
    s.sourceFormat = s.codec->sample_fmt;
    return result >= 0 && swr_init(s.resampler) >= 0;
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
    int room = swr_get_out_samples(s.resampler, inSamples);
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
    int got = swr_convert(s.resampler, &dst, room, src, inSamples);
    s.out->resize(old + static_cast<std::size_t>(got > 0 ? got : 0) * s.channels);
}

void Drain(DecodeState& s) {
    while (avcodec_receive_frame(s.codec, s.frame) >= 0) {
        Convert(s, s.frame);
        av_frame_unref(s.frame);
    }
}

void DecodeAll(DecodeState& s) {
    while (!s.Full() && av_read_frame(s.format, s.packet) >= 0) {
        if (s.packet->stream_index == s.stream && avcodec_send_packet(s.codec, s.packet) >= 0)
            Drain(s); // a damaged packet is skipped
        av_packet_unref(s.packet);
    }
    avcodec_send_packet(s.codec, nullptr);
    Drain(s);
    Convert(s, nullptr);
}

} // namespace

bool DecodeSoundFile(const std::string& diskPath, int sampleRate, int channels, std::vector<float>& out,
                     std::size_t maxFrames) {
    out.clear();
    if (sampleRate <= 0 || channels <= 0 || maxFrames == 0)
        return false;
    av_log_set_level(AV_LOG_QUIET);
    // FFmpeg sizes some buffers from the file's own fields before reading them: a 78-byte WAV
    // whose tag chunk declares 2 GB allocated and cleared 2 GB. No sound needs a single buffer
    // this large.
    av_max_alloc(MaxFfmpegAllocation);
    DecodeState s;
    s.channels = channels;
    s.maxFrames = maxFrames;
    s.out = &out;
    s.packet = av_packet_alloc();
    s.frame = av_frame_alloc();
    if (!s.packet || !s.frame || !OpenDecoder(s, diskPath) || !OpenResampler(s, sampleRate))
        return false;
    DecodeAll(s);
    if (out.size() > maxFrames * static_cast<std::size_t>(channels))
        out.resize(maxFrames * static_cast<std::size_t>(channels));
    out.shrink_to_fit();
    return !out.empty();
}

double SoundFileDuration(const std::string& diskPath) {
    constexpr int Rate = 8000; // enough to count the length, cheap to hold
    std::vector<float> samples;
    if (!DecodeSoundFile(diskPath, Rate, 1, samples, std::size_t(Rate) * 3600))
        return 0;
    return static_cast<double>(samples.size()) / Rate;
}
