#pragma once
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
}

#include <array>
#include <string>

// FFmpeg's decoding libraries, opened when a sound first needs them instead of linked: the game's
// own sounds are plain WAV files, and the libraries bring dozens of others into every process.
// Holds the functions the sound decoder calls.
class FfmpegLibrary {
public:
    // The sonames of avutil, swresample, avcodec and avformat, in that order, of the major
    // versions the program is compiled against (their structures are used as those headers lay
    // them out).
    static std::array<std::string, 4> Sonames();
    // The libraries of Sonames(), loaded on the first call; null when one of them or one of the
    // functions cannot be loaded (then they are not tried again).
    static const FfmpegLibrary* Shared();

    // Opens the four libraries named (same order as Sonames) and resolves the functions. What
    // is opened stays in the process, even when a later library or function is missing:
    // unloading the libraries FFmpeg brings in leaves their own allocations behind.
    explicit FfmpegLibrary(const std::array<std::string, 4>& sonames);
    FfmpegLibrary(const FfmpegLibrary&) = delete;
    FfmpegLibrary& operator=(const FfmpegLibrary&) = delete;

    bool Loaded() const { return loaded; }

    decltype(&::av_log_set_level) av_log_set_level = nullptr;
    decltype(&::av_max_alloc) av_max_alloc = nullptr;
    decltype(&::av_frame_alloc) av_frame_alloc = nullptr;
    decltype(&::av_frame_free) av_frame_free = nullptr;
    decltype(&::av_frame_unref) av_frame_unref = nullptr;
    decltype(&::av_channel_layout_default) av_channel_layout_default = nullptr;
    decltype(&::av_channel_layout_copy) av_channel_layout_copy = nullptr;
    decltype(&::av_channel_layout_uninit) av_channel_layout_uninit = nullptr;

    decltype(&::swr_alloc_set_opts2) swr_alloc_set_opts2 = nullptr;
    decltype(&::swr_set_matrix) swr_set_matrix = nullptr;
    decltype(&::swr_init) swr_init = nullptr;
    decltype(&::swr_free) swr_free = nullptr;
    decltype(&::swr_get_out_samples) swr_get_out_samples = nullptr;
    decltype(&::swr_convert) swr_convert = nullptr;

    decltype(&::avcodec_alloc_context3) avcodec_alloc_context3 = nullptr;
    decltype(&::avcodec_free_context) avcodec_free_context = nullptr;
    decltype(&::avcodec_parameters_to_context) avcodec_parameters_to_context = nullptr;
    decltype(&::avcodec_open2) avcodec_open2 = nullptr;
    decltype(&::avcodec_send_packet) avcodec_send_packet = nullptr;
    decltype(&::avcodec_receive_frame) avcodec_receive_frame = nullptr;
    decltype(&::av_packet_alloc) av_packet_alloc = nullptr;
    decltype(&::av_packet_free) av_packet_free = nullptr;
    decltype(&::av_packet_unref) av_packet_unref = nullptr;

    decltype(&::avformat_open_input) avformat_open_input = nullptr;
    decltype(&::avformat_find_stream_info) avformat_find_stream_info = nullptr;
    decltype(&::av_find_best_stream) av_find_best_stream = nullptr;
    decltype(&::av_read_frame) av_read_frame = nullptr;
    decltype(&::avformat_close_input) avformat_close_input = nullptr;

private:
    bool Resolve();

    std::array<void*, 4> handles{};
    bool loaded = false;
};
