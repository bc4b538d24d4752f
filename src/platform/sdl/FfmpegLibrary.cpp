/*
 * Loads four shared libraries at run time and fills a table of function pointers from them. Shared
 * builds one instance on first use; its constructor opens the libraries, those the others depend
 * on first, and Resolve then looks up the functions, so Loaded is true only when both steps went
 * through. Nothing here calls dlclose, which is why deleting the object leaves the libraries
 * mapped.
 */
#include "platform/sdl/FfmpegLibrary.h"

#include <dlfcn.h>

namespace {

// The values index handles, so their order must match the names Sonames returns.
enum Library { AvUtil, SwResample, AvCodec, AvFormat };

// The pointer type is deduced from the member passed in, so dlsym's untyped result takes the
// signature declared in the FFmpeg headers.
template <typename Function> bool Find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

} // namespace

// Each function from the library that defines it.
#define TALVE_FIND(library, name) Find(handles[library], #name, name)

std::array<std::string, 4> FfmpegLibrary::Sonames() {
    return {"libavutil.so." + std::to_string(LIBAVUTIL_VERSION_MAJOR),
            "libswresample.so." + std::to_string(LIBSWRESAMPLE_VERSION_MAJOR),
            "libavcodec.so." + std::to_string(LIBAVCODEC_VERSION_MAJOR),
            "libavformat.so." + std::to_string(LIBAVFORMAT_VERSION_MAJOR)};
}

const FfmpegLibrary* FfmpegLibrary::Shared() {
    // Kept for the life of the process: decoders may run until its end.
    static const FfmpegLibrary* shared = [] {
        auto* library = new FfmpegLibrary(Sonames());
        if (library->Loaded())
            return library;
        delete library;
        return static_cast<FfmpegLibrary*>(nullptr);
    }();
    return shared;
}

FfmpegLibrary::FfmpegLibrary(const std::array<std::string, 4>& sonames) {
    for (std::size_t i = 0; i < sonames.size(); ++i) {
        // RTLD_NOW makes a library with unresolvable symbols fail here instead of at a later call;
        // RTLD_LOCAL keeps its symbols from satisfying references in libraries opened afterwards.
        handles[i] = dlopen(sonames[i].c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handles[i])
            return;
    }
    loaded = Resolve();
}

bool FfmpegLibrary::Resolve() {
    // The chain stops at the first function missing and leaves the later pointers null, so Loaded
    // must be checked before the table is used.
    return TALVE_FIND(AvUtil, av_log_set_level) && TALVE_FIND(AvUtil, av_max_alloc) &&
           TALVE_FIND(AvUtil, av_frame_alloc) && TALVE_FIND(AvUtil, av_frame_free) &&
           TALVE_FIND(AvUtil, av_frame_unref) && TALVE_FIND(AvUtil, av_channel_layout_default) &&
           TALVE_FIND(AvUtil, av_channel_layout_copy) && TALVE_FIND(AvUtil, av_channel_layout_uninit) &&
           TALVE_FIND(SwResample, swr_alloc_set_opts2) && TALVE_FIND(SwResample, swr_set_matrix) &&
           TALVE_FIND(SwResample, swr_init) && TALVE_FIND(SwResample, swr_free) &&
           TALVE_FIND(SwResample, swr_get_out_samples) && TALVE_FIND(SwResample, swr_convert) &&
           TALVE_FIND(AvCodec, avcodec_alloc_context3) && TALVE_FIND(AvCodec, avcodec_free_context) &&
           TALVE_FIND(AvCodec, avcodec_parameters_to_context) && TALVE_FIND(AvCodec, avcodec_open2) &&
           TALVE_FIND(AvCodec, avcodec_send_packet) && TALVE_FIND(AvCodec, avcodec_receive_frame) &&
           TALVE_FIND(AvCodec, av_packet_alloc) && TALVE_FIND(AvCodec, av_packet_free) &&
           TALVE_FIND(AvCodec, av_packet_unref) && TALVE_FIND(AvFormat, avformat_open_input) &&
           TALVE_FIND(AvFormat, avformat_find_stream_info) && TALVE_FIND(AvFormat, av_find_best_stream) &&
           TALVE_FIND(AvFormat, av_read_frame) && TALVE_FIND(AvFormat, avformat_close_input);
}
